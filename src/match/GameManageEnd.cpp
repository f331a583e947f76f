// Match controller: the end of the match. A win unlocks the next level, banks the leftover
// essence, lets the guide say the end conversations and shows the win panel; a loss pauses and
// shows the lose panel with one continue per match (500 coins or a rewarded video). With three or
// fewer counted blocks left a countdown ends the level anyway. The panels' buttons leave the match.
#include "match/GameManage.h"

#include "blocks/Drop.h"
#include "blocks/Hex.h"
#include "core/LevelLoader.h"
#include "dialogue/Convos.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/Ball.h"
#include "profile/MasterPlayerData.h"
#include "shell/MasterManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace tw {

using eng::GameObject;

namespace {
// The countdown waits this long before it shows, then counts this long.
constexpr float kCountDownDelay = 5.f;
constexpr float kCountDownLength = 5.f;
constexpr float kCountDownTick = 0.1f;
// Lives a continue gives, whatever the match started with.
constexpr int32_t kContinueLives = 3;
}  // namespace

// ---------------------------------------------------------------- win

void GameManage::OnWinGame() {
    updateTime(true);
    gameWon = true;
    if (MasterPlayerData* profile = MasterPlayerData::instance()) {
        profile->unlockLevel(levelData.biomeType, levelData.levelId + 1);
    }
    collectingEssence = true;
    destroyAllBalls();
    // No paddle to drag any more: a tip on show goes, and showDragTip makes no other.
    if (GameObject* tip = dragTipInstance.get()) eng::destroy(tip);
    if (gameEnding) return;
    eng::log::info("Match won: level {} of {}, score {}, time {}", levelData.levelId, enumName(levelData.biomeType), score, sb);
    endRoutine_ = startCoroutine(endGame(true));
}

MatchResults GameManage::results() {
    return MatchResults{score, &essenceCollected, timeUsed, levelData.biomeType, levelData.levelId, hasNextLevel()};
}

const RewardsPayout* GameManage::settleRewards() {
    if (!gameWon) return nullptr;
    if (!rewardsPaid) {
        MasterPlayerData* profile = MasterPlayerData::instance();
        if (!profile) return nullptr;
        rewardsPaid = RewardsPayout::settle(*profile, results());
    }
    return &*rewardsPaid;
}

void GameManage::payRewardsOnTheWayOut() {
    if (!gameWon || rewardsPaid || !MasterPlayerData::instance()) return;
    // Drops still on their way count as caught, as the end would have banked them.
    if (collectingEssence) bankLeftoverEssence();
    eng::log::info("Match left before its win panel showed: its rewards are paid now");
    settleRewards();
    // The profile may already have written its last changes for a closing game.
    if (MasterPlayerData* profile = MasterPlayerData::instance()) profile->savePlayerDataAsync();
}

eng::Routine GameManage::endGame(bool win) {
    gameEnding = true;
    // Every drop still in the air is pulled to the paddle first. The pull is a spring without
    // damping, so a drop can swing past the paddle for ever; after a while the rest is banked.
    const float pullStarted = eng::time().time();
    while (collectingEssence) {
        if (eng::time().time() - pullStarted >= scene.maxEssencePullSeconds) {
            bankLeftoverEssence();
            break;
        }
        co_await eng::nextFrame();
    }

    // The guide's end conversations need the profile that remembers them.
    MasterPlayerData* profile = MasterPlayerData::instance();
    if (profile && !profile->checkSeenHint(HintIds::AutoEnd)) co_await explainAutoEnd();
    profile = MasterPlayerData::instance();
    if (profile && !profile->checkSeenHint(HintIds::Coins) && profile->getNumLevelsBeat() >= 3) co_await explainCoins();
    profile = MasterPlayerData::instance();
    if (profile && !profile->checkSeenConvo(Convos::getHintIdFromBiome(levelData.biomeType)) && !hasNextLevel()) {
        co_await wonBossConvo();
    }
    profile = MasterPlayerData::instance();
    if (profile && !profile->checkSeenConvo(ConvoIds::Final) && profile->getNumLevelsBeat() >= 59) co_await wonGameConvo();

    if (win) {
        showLevelLabel(scene.winLevelLabel.get());
        if (scene.pauseButton) scene.pauseButton->setActive(false);
        if (scene.WinPanel) scene.WinPanel->setActive(true);
    }
}

void GameManage::bankLeftoverEssence() {
    // A drop's end takes it off the list (EssenceRemoved), so walk a list of our own.
    std::vector<eng::Ref<GameObject>> drops;
    drops.swap(essenceInstances);
    for (auto& e : drops) {
        GameObject* drop = e.get();
        Drop* d = drop ? drop->getComponent<Drop>() : nullptr;
        if (!d) continue;
        CollectedEssence(d->biomeType, 1);
        d->OnDeath();
    }
    collectingEssence = false;
}

// ---------------------------------------------------------------- countdown

void GameManage::endGameAfterDelay() {
    if (countingDown) return;
    countingDown = true;
    startCoroutine(countDown());
}

eng::Routine GameManage::countDown() {
    co_await eng::WaitForSeconds{kCountDownDelay};
    if (numHexesDestroyed >= destructibleHexes) co_return;

    if (scene.countDownPrefab) {
        if (GameObject* number = eng::instantiate(scene.countDownPrefab, scene.CountDownHolder.get())) {
            countDownUI = number->getComponent<eng::ui::Text>();
        }
    }
    HexAutoEndEvent.raise();
    const float started = eng::time().time();
    while (eng::time().time() - started < kCountDownLength) {
        if (eng::ui::Text* t = countDownUI.get()) {
            const int shown = static_cast<int>(std::floor(kCountDownLength + 1.f - (eng::time().time() - started)));
            t->setText(std::to_string(std::clamp(shown, 1, static_cast<int>(kCountDownLength))));
        }
        if (numHexesDestroyed >= destructibleHexes) {
            if (countDownUI) eng::destroy(&countDownUI->gameObject());
            co_return;
        }
        co_await eng::WaitForSeconds{kCountDownTick};
    }
    if (countDownUI) eng::destroy(&countDownUI->gameObject());

    for (auto& b : ballInstances) {
        Ball* ball = b.get();
        if (!ball) continue;
        if (eng::Rigidbody2D* rb = ball->rb.get()) rb->setSimulated(false);
        startCoroutine(ballPop(b));
    }
    // Blocks still poisoned or spinning a ball finish that first; the list may change meanwhile.
    for (size_t i = 0; i < hexes.size(); ++i) {
        const eng::Ref<Hex> h = hexes[i];
        while (h && h->gameObject().activeInHierarchy() && (h->getPoisoned() || h->spinningBall)) co_await eng::nextFrame();
    }
    co_await eng::WaitForSeconds{1.f};
    if (!(scene.WinPanel && scene.WinPanel->activeSelf())) OnWinGame();
}

eng::Routine GameManage::ballPop(eng::Ref<Ball> ball) {
    co_await eng::WaitForSeconds{eng::random().value()};
    if (Ball* b = ball.get()) eng::destroy(&b->gameObject());
}

// ---------------------------------------------------------------- loss and continue

void GameManage::OnLoseGame() {
    updateTime(true);
    if (countDownUI) eng::destroy(&countDownUI->gameObject());
    GameFailedEvent.raise();
    Pause();
    if (scene.rewardedButton) scene.rewardedButton->setActive(!usedContinue);
    if (scene.coinsContinueButton) scene.coinsContinueButton->setActive(!usedContinue);
    showLevelLabel(scene.loseLevelLabel.get());
    if (scene.LosePanel) scene.LosePanel->setActive(true);
    eng::log::info("Match lost: level {} of {}, score {}", levelData.levelId, enumName(levelData.biomeType), score);
}

void GameManage::ContinueWithCoins() {
    adLaunch = true;
    MasterPlayerData* profile = MasterPlayerData::instance();
    if (profile && profile->subtractCoins(kContinueCoins)) continueGame();
}

void GameManage::ShowAd() {
    adLaunch = true;
    eng::ads::RewardedVideoService& ads = eng::ads::service();
    if (!ads.isReady(placementId)) return;
    if (GameObject* b = scene.rewardedButton.get()) {
        if (auto* button = b->getComponent<eng::ui::Button>()) button->setInteractable(false);
    }
    ads.show(placementId);
}

void GameManage::continueGame() {
    // Only a lost match continues, and only once: a late video callback must not resume twice.
    if (usedContinue || lives > 0 || gameWon) return;
    lives = kContinueLives;
    GameObject* panel = scene.LosePanel.get();
    if (!panel) panel = eng::engine().find("Losepanel");
    if (panel) panel->setActive(false);
    usedContinue = true;
    Resume();
    if (scene.LivesText) startCoroutine(setInitLives(scene.LivesText, lives));
}

void GameManage::showLevelLabel(eng::ui::Text* label) {
    if (!label) return;
    label->setText(levelData.levelId < 0 ? std::string("Random Level") : fmt::format("Level {}", levelData.levelId));
}

// ---------------------------------------------------------------- level order and leaving

bool GameManage::hasNextLevel() {
    LevelLoader* loader = LevelLoader::instance();
    if (!loader) return false;
    const std::vector<int> ids = loader->getLevelList(levelData.biomeType);
    if (levelData.levelId < 0) return !ids.empty();
    return std::any_of(ids.begin(), ids.end(), [&](int id) { return id > levelData.levelId; });
}

MessageBag GameManage::getNextLevel() {
    if (levelData.levelId < 0) {
        MasterManager* mm = MasterManager::instance();
        if (!scene.request && mm && mm->getMessage()) return mm->getMessage();
        return GenericDictionary::forLevel(-1, levelData.biomeType);
    }
    LevelLoader* loader = LevelLoader::instance();
    if (!loader) return nullptr;
    for (int id : loader->getLevelList(levelData.biomeType)) {
        if (id > levelData.levelId) return id >= 1 ? GenericDictionary::forLevel(id, levelData.biomeType) : nullptr;
    }
    return nullptr;
}

void GameManage::leaveTo(const std::string& screen, MessageBag bag) {
    MasterManager* mm = MasterManager::instance();
    if (!scene.request && mm && eng::engine().hasScene(screen)) {
        mm->SwitchSceneTo(screen, std::move(bag));
        return;
    }
    // Outside the screen flow (tools, tests, a screen still missing): a match is started here
    // again, anything else ends the program cleanly.
    if (screen == "Game" && bag && scene.playLevel) {
        MatchRequest next = scene.request.value_or(MatchRequest{});
        next.levelId = bag->TryGetValue<int32_t>(BagKeys::levelId).value_or(levelData.levelId);
        next.biome = bag->TryGetValue<BiomeType>(BagKeys::biome).value_or(levelData.biomeType);
        if (next.levelId != levelData.levelId || next.biome != levelData.biomeType) next.level.reset();
        scene.playLevel(next);
        return;
    }
    eng::log::info("No {} screen to go to from here: quitting", screen);
    eng::engine().quit();
}

void GameManage::OnRetryClicked() {
    MasterManager* mm = MasterManager::instance();
    MessageBag bag = mm ? mm->getMessage() : nullptr;
    if (!bag || scene.request) bag = GenericDictionary::forLevel(levelData.levelId, levelData.biomeType);
    leaveTo("Game", bag);
}

void GameManage::OnContinueClicked() {
    if (MessageBag bag = getNextLevel()) leaveTo("Game", bag);
}

void GameManage::OnSkillTreeClicked() {
    MessageBag bag = getNextLevel();
    if (!bag) return;
    if (!bag->ContainsKey(BagKeys::continueGame)) bag->Add(BagKeys::continueGame, true);
    leaveTo("SkillTree", bag);
}

void GameManage::OnSkillTreeClickedLose() {
    MasterManager* mm = MasterManager::instance();
    MessageBag bag = mm ? mm->getMessage() : nullptr;
    if (!bag) return;
    if (!bag->ContainsKey(BagKeys::continueGame)) bag->Add(BagKeys::continueGame, true);
    leaveTo("SkillTree", bag);
}

void GameManage::OnQuitToLevelSelect() { leaveTo("LevelSelect", nullptr); }

void GameManage::OnQuitToMainMenuClicked() { leaveTo("MainMenu", nullptr); }

}  // namespace tw
