// Match controller: the guide's end-of-match conversations and the rewarded video that pays for
// a continue. The guide says each line with her happy face; without a guide the conversations are skipped but still marked seen (and the last
// level's reward is still paid), so the player is never asked again and loses nothing.
#include "match/GameManage.h"

#include "dialogue/Convos.h"
#include "dialogue/Elementalist.h"
#include "dialogue/Hints.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/MasterPlayerData.h"

namespace tw {

// The scene's own hook takes precedence over the guide. With neither present the routine ends
// without waiting, so callers go straight on to their bookkeeping. The text is taken by value
// because the coroutine must keep it across the wait.
eng::Routine GameManage::sayHappy(std::string text) {
    if (scene.guideSaysHappy) {
        co_await scene.guideSaysHappy(std::move(text));
    } else if (Elementalist* guide = Elementalist::instance()) {
        co_await guide->trySayNow(std::move(text), guide->emotions.happy);
    }
}

eng::Routine GameManage::explainAutoEnd(finalizeGameCallback callback) {
    co_await sayHappy(std::string(Hints::getHintFrom(HintIds::AutoEnd)));
    // Marked only after the line has finished, so a conversation stopped midway is still due. The
    // profile is looked up after the wait because it may have changed meanwhile.
    if (MasterPlayerData* p = MasterPlayerData::instance()) p->seenHint(HintIds::AutoEnd);
    if (callback) callback();
}

eng::Routine GameManage::explainCoins(finalizeGameCallback callback) {
    co_await sayHappy(std::string(Hints::getHintFrom(HintIds::Coins)));
    if (MasterPlayerData* p = MasterPlayerData::instance()) p->seenHint(HintIds::Coins);
    if (callback) callback();
}

eng::Routine GameManage::wonBossConvo(finalizeGameCallback callback) {
    // Copied before the first wait, so both lines, the seen mark and the reward agree on one
    // biome.
    const BiomeType biome = levelData.biomeType;
    co_await sayHappy(Convos::getHintStringFromBiome(biome));
    co_await sayHappy(std::string(Convos::getHintFrom(ConvoIds::Reward)) + enumName(biome) + " essence!");
    // endGame checks this same per-biome id, which keeps the conversation and its reward from
    // repeating.
    if (MasterPlayerData* p = MasterPlayerData::instance()) p->seenConvo(Convos::getHintIdFromBiome(biome));
    // Outside the profile check, so the essence is credited even when nothing can be marked seen.
    CollectedEssence(biome, 100);
    if (callback) callback();
}

eng::Routine GameManage::wonGameConvo(finalizeGameCallback callback) {
    co_await sayHappy(std::string(Convos::getHintFrom(ConvoIds::Final)));
    if (MasterPlayerData* p = MasterPlayerData::instance()) p->seenConvo(ConvoIds::Final);
    if (callback) callback();
}

// ---------------------------------------------------------------- rewarded video

void GameManage::startListeningToAds() {
    // A nonzero id means already registered; a second listener would report each video twice.
    if (adListener_ != 0) return;
    // The service keeps the callback, so it holds a Ref and tests it on each call instead of
    // relying on a raw this.
    eng::Ref<GameManage> self(this);
    adListener_ = eng::ads::service().addListener({.onFinished = [self](const std::string& placement, eng::ads::ShowResult r) {
        if (GameManage* gm = self.get()) gm->onAdFinished(placement, r);
    }});
}

void GameManage::stopListeningToAds() {
    if (adListener_ == 0) return;
    // At shutdown the engine may be gone before the match, and its service with it; the id is
    // cleared either way.
    if (eng::Engine::exists()) eng::ads::service().removeListener(adListener_);
    adListener_ = 0;
}

void GameManage::onAdFinished(const std::string& placement, eng::ads::ShowResult result) {
    if (placement != placementId) return;
    switch (result) {
        case eng::ads::ShowResult::Failed: eng::log::error("The ad failed to be shown."); break;
        case eng::ads::ShowResult::Skipped:
            eng::log::info("The ad was skipped before reaching the end.");
            if (scene.rewardedButton) scene.rewardedButton->setActive(false);
            break;
        case eng::ads::ShowResult::Finished:
            eng::log::info("The ad was successfully shown.");
            // continueGame does its own checks: with lives at 0 it sets 3, but after a coin
            // continue it returns unchanged.
            continueGame();
            break;
    }
}

}  // namespace tw
