// Match controller: creation, set-up, level build, time-scale stack and pause.
#include "match/GameManage.h"

#include "core/LevelLoader.h"
#include "core/RandomLevelGenerator.h"
#include "dialogue/Elementalist.h"
#include "dialogue/Hints.h"
#include "engine/Analytics.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/FramePacer.h"
#include "match/Ball.h"
#include "match/Paddle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "profile/FinalRewards.h"
#include "profile/MasterPlayerData.h"
#include "shell/MasterManager.h"

#include <algorithm>

namespace tw {

using eng::GameObject;
using eng::Vector3;

void GameManage::awake() {
    if (!claimInstance()) return;
    // Blocks made from here on (the level's, in start) report to this match.
    becomeCurrent(*this);
    setCountdowns();
    prevTimeScaleStack.clear();
    setTimeScale(1.f);
}

bool GameManage::hasSkill(PowerUps p) const {
    return std::find(paddleData.runeIds.begin(), paddleData.runeIds.end(), p) != paddleData.runeIds.end();
}

bool GameManage::readRequest(int& levelId, BiomeType& biome) {
    // A request given by the scene (tools, tests) wins over the bag of the screen flow.
    if (scene.request) {
        levelId = scene.request->levelId;
        biome = scene.request->biome;
        return true;
    }
    MasterManager* mm = MasterManager::instance();
    const GenericDictionary* bag = mm ? mm->getMessage().get() : nullptr;
    if (!bag) {
        if (mm) eng::log::error("The match was opened with no message bag: there is no level to play");
        return false;
    }
    const std::optional<int32_t> id = bag->TryGetValue<int32_t>(BagKeys::levelId);
    const std::optional<BiomeType> b = bag->TryGetValue<BiomeType>(BagKeys::biome);
    if (!id || !b) {
        eng::log::error("The match's message bag lacks \"levelId\" or \"biome\": there is no level to play");
        return false;
    }
    levelId = *id;
    biome = *b;
    return true;
}

void GameManage::start() {
    if (instance() != this) return;
    // The window's pacer asks the match whether its screen rests (only the real game has one).
    if (eng::FramePacer* pacer = eng::FramePacer::find()) {
        pacer->setStillTest([] {
            const GameManage* gm = instance();
            return gm && gm->screenRests();
        });
    }

    // 1. The loadout.
    if (scene.request && scene.request->loadout) {
        paddleData = *scene.request->loadout;
    } else if (MasterPlayerData* mpd = MasterPlayerData::instance()) {
        paddleData = mpd->getActivePaddle();
    } else {
        eng::log::warning("MasterPlayerData is null. Likely you are not playing the real game.");
    }

    // 2. The grid.
    bindGrid();

    // 3. The level.
    int levelId = 0;
    BiomeType biome = BiomeType::Fire;
    if (readRequest(levelId, biome)) {
        std::optional<LevelData> loaded;
        if (scene.request && scene.request->level) {
            loaded = LevelLoader::copyLevelData(*scene.request->level);
        } else if (levelId == -1) {
            loaded = RandomLevelGenerator::GenerateLevel(biome);
        } else if (LevelLoader* loader = LevelLoader::instance()) {
            loaded = loader->LoadLevelData(levelId, biome);
        }
        if (loaded) {
            level = *loaded;
            BuildLoadedLevel(level);
            movementType = level.movementType;
            showBackdrop(level.biomeType);
        } else {
            eng::log::warning("No level {} in biome {}: nothing to play", levelId, enumName(biome));
        }
    }

    // 4. The tracker's event.
    eng::analytics::customEvent("levelStarted", {{"biome", enumName(levelData.biomeType)}, {"levelId", levelData.levelId}});

    // 5. Paddle placement.
    if (!scene.paddles.empty() && scene.paddles[0]) {
        GameObject& first = *scene.paddles[0];
        Vector3 p = first.transform().position();
        if (hasSkill(PowerUps::WaterAdditionalPaddle)) {
            const float sx = first.transform().localScale().x;
            first.transform().setPosition({p.x - 2.f * sx, p.y, p.z});
            if (scene.paddlePrefab) {
                if (GameObject* copy = eng::instantiate(scene.paddlePrefab, first.transform().position(), 0.f, nullptr)) {
                    copy->transform().setParent(nullptr);
                    scene.paddles.emplace_back(copy);
                }
            }
        } else {
            first.transform().setPosition({0.f, p.y, 0.f});
        }
    }

    // 6. The first ball (and its shadow twin).
    spawnBall(false, true);
    if (hasSkill(PowerUps::ShadowLaunch)) spawnBall(true, true);

    // 7. No gravity in the playfield.
    eng::physics().setGravity({0.f, 0.f});

    // 8. Panels start hidden.
    if (scene.WinPanel) scene.WinPanel->setActive(false);
    if (scene.LosePanel) scene.LosePanel->setActive(false);
    if (scene.pauseMenu) scene.pauseMenu->setActive(false);

    applySetUpSkills();

    // 19. Read-outs.
    if (eng::ui::Text* l = scene.EssenceText.get()) setNumberText(*l, "Essence: ", essenceCollectedCount);
    if (scene.LivesText || scene.popIcons) startCoroutine(intro());
    if (eng::ui::Text* l = scene.ScoreText.get()) setNumberText(*l, "Score: ", score);
    rebuildComboText();
    setLabel(scene.TimeText.get(), "0:00.00");

    // 20. Which skills were played.
    if (paddleData.runeIds.size() <= 9) {
        eng::analytics::Params params;
        for (size_t i = 0; i < paddleData.runeIds.size(); ++i) {
            params.emplace_back("slot" + std::to_string(i), enumName(paddleData.runeIds[i]));
        }
        eng::analytics::customEvent("skillsPlayed", params);
    }

    // 21. The continue offer's video reports back here.
    startListeningToAds();

    // 22. The drag tip for new players.
    startCoroutine(showDragTip());

    // 23. The skill actors the loadout will fire wait in the pool, so the first volley makes none.
    prepareActors();
    eng::log::info("Match started: {} level {}, {} blocks, {} lives", enumName(levelData.biomeType), levelData.levelId,
                   destructibleHexes, lives);
}

// Set-up steps 9 to 18: the passive skills that change the starting field.
void GameManage::applySetUpSkills() {
    if (hasSkill(PowerUps::EarthFallOutBarrier) && scene.FallOutBarrier) {
        eng::instantiate(scene.FallOutBarrier, &gameObject());
    }
    if (hasSkill(PowerUps::GrowthSideSticky)) setStickyZones(true);
    if (hasSkill(PowerUps::GrowthPaddleWidthUp)) {
        for (auto& p : scene.paddles) {
            if (Paddle* pd = p ? p->getComponent<Paddle>() : nullptr) pd->changeSize(1.3f);
        }
    }
    if (scene.paddles.size() >= 2) {
        for (size_t i = 0; i < scene.paddles.size(); ++i) {
            GameObject* p = scene.paddles[i].get();
            if (!p) continue;
            const Vector3 pos = p->transform().position();
            const float sx = p->transform().localScale().x;
            p->transform().setPosition({sx * (i == 0 ? -2.f : 2.f), pos.y, pos.z});
        }
    }
    for (PowerUps extra : {PowerUps::WaterExtraLife1, PowerUps::WaterExtraLife2, PowerUps::WaterExtraLife3}) {
        if (hasSkill(extra)) ++lives;
    }
    if (hasSkill(PowerUps::WaterGeyserLaunch)) {
        geyserLaunching = true;
        for (auto& b : ballInstances) {
            if (b && b->geyserDirection) b->geyserDirection->setActive(true);
        }
    }
    if (hasSkill(PowerUps::PoisonIncreaseBaseCombo)) baseCombo = 2.f;
    currentCombo = baseCombo;
    if (hasSkill(PowerUps::GrowthHighPointSpawn)) spawnHighPointBlocks();
    if (levelData.isBossLevel) {
        if (scene.bossBattlePrefab) eng::instantiate(scene.bossBattlePrefab, &gameObject());
        Elementalist::sayEasyHappyIfAvailable(HintIds::Boss);
    }
    // Each only if the player has not seen it yet.
    Elementalist::sayEasyHappyIfAvailable(HintIds::BasicExplanation);
    Elementalist::sayEasyHappyIfAvailable(Hints::getHintIdFromBiome(level.biomeType));
    if (level.levelId == -1) Elementalist::sayEasyHappyIfAvailable(HintIds::Random);
}

eng::Routine GameManage::intro() {
    if (scene.LivesText) co_await setInitLives(scene.LivesText, lives);
    if (scene.popIcons) co_await scene.popIcons();
}

// ---------------------------------------------------------------- time scale and pause

void GameManage::setTimeScale(float scale) {
    prevTimeScaleStack.push_back(scale);
    eng::time().setTimeScale(scale);
}

void GameManage::goToPrevTimeScale() {
    if (!prevTimeScaleStack.empty()) prevTimeScaleStack.pop_back();
    // An unbalanced pop falls back to normal speed rather than freezing the match.
    eng::time().setTimeScale(prevTimeScaleStack.empty() ? 1.f : prevTimeScaleStack.back());
}

void GameManage::Pause() {
    setTimeScale(0.f);
    if (scene.pauseButton) scene.pauseButton->setActive(false);
}

bool GameManage::screenRests() const {
    const auto shown = [](const eng::Ref<GameObject>& g) { return g && g->activeInHierarchy(); };
    if (shown(scene.pauseMenu) || shown(scene.LosePanel)) return true;
    if (shown(scene.WinPanel)) {
        const FinalRewards* rewards = scene.WinPanel->getComponentInChildren<FinalRewards>(true);
        return rewards && rewards->countsDone();
    }
    // The guide's words over a stopped or finished match; over one in play the ball moves on.
    const Elementalist* guide = Elementalist::instance();
    return guide && guide->waitingForTap() && (eng::time().timeScale() == 0.f || gameWon);
}

void GameManage::Resume() {
    goToPrevTimeScale();
    if (scene.pauseButton) scene.pauseButton->setActive(true);
}

void GameManage::OnPauseClicked() {
    eng::log::info("Match paused");
    Pause();
    if (scene.pauseMenu) scene.pauseMenu->setActive(true);
}

void GameManage::OnResumeClicked() {
    eng::log::info("Match resumed");
    Resume();
    if (scene.pauseMenu) scene.pauseMenu->setActive(false);
}

void GameManage::onApplicationPause(bool paused) {
    if (!paused || instance() != this) return;
    const bool menuShown = scene.pauseMenu && scene.pauseMenu->activeSelf();
    const bool winShown = scene.WinPanel && scene.WinPanel->activeSelf();
    const bool loseShown = scene.LosePanel && scene.LosePanel->activeSelf();
    if (!menuShown && !winShown && !loseShown && !gameWon && !firstLaunch && !adLaunch) OnPauseClicked();
}

void GameManage::onDestroy() {
    // No video callback may reach a controller that is gone.
    stopListeningToAds();
    if (instance() != this) return;
    if (eng::FramePacer* pacer = eng::FramePacer::find()) pacer->setStillTest(nullptr);
    // The predictors outlive the match (they are pooled for the run): none goes on tracing.
    if (scene.bouncePredictors) scene.bouncePredictors->RemoveAll();
    payRewardsOnTheWayOut();
    eng::log::info("Match closed: {} of {} blocks destroyed, score {}, {} lives left", numHexesDestroyed, destructibleHexes,
                   score, lives);
    eng::time().setTimeScale(1.f);
}

void GameManage::onApplicationQuit() {
    if (instance() == this) payRewardsOnTheWayOut();
}

}  // namespace tw
