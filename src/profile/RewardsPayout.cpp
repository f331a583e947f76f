#include "profile/RewardsPayout.h"

#include "profile/MasterPlayerData.h"

#include <cmath>

namespace tw {

namespace {
// A first-row skill costs this much: the least a player without coins takes home of the level's
// element.
constexpr int32_t kFirstSkillEssence = 5;
}  // namespace

int32_t RewardsPayout::coinsFor(int32_t score) { return score > 0 ? score / 16 : 0; }

int32_t RewardsPayout::timeFigure(float seconds) {
    // Worked in single precision like the rest of the match's numbers.
    const float power = std::pow(1.32f, 20.f - seconds / 12.f);
    if (!(power >= 1.f)) return 0;
    if (power > 2.0e8f) return 2000000000;
    return static_cast<int32_t>(power) * 10;
}

RewardsPayout RewardsPayout::settle(MasterPlayerData& profile, const MatchResults& m) {
    // One write for the whole win, not one per coin, essence and best: each flushes the disk (5 ms
    // of the win panel's first frame here), and a win is then on disk whole or not at all.
    auto batch = profile.saveBatch();
    RewardsPayout r;
    r.scoreBonusFromTime = timeFigure(m.time);
    r.coins = coinsFor(m.score);

    // The bests before this run is recorded.
    if (m.levelId >= 0) {
        const std::string bestTime = profile.getBestTime(m.biome, m.levelId);
        if (!bestTime.empty()) {
            r.bestTimeLabel = "Best: " + bestTime;
            r.showRetry = true;
        }
    }
    const std::string highScore = profile.getHighScore(m.biome, m.levelId);
    if (!highScore.empty()) {
        r.highScoreLabel = "Best: " + highScore;
        r.showRetry = true;
    }

    const int coinsBefore = profile.getCoins();
    profile.addCoins(r.coins);

    if (m.essence) {
        // The floor holds also when none of the element was caught, so the tally may lack it.
        if (coinsBefore == 0 && PlayerData::isElementBiome(m.biome)) m.essence->try_emplace(m.biome, 0);
        for (auto& [element, amount] : *m.essence) {
            if (coinsBefore == 0 && element == m.biome && amount < kFirstSkillEssence) amount = kFirstSkillEssence;
            r.badges.emplace_back(element, amount);
            profile.addEssence(element, amount);
        }
    }

    profile.changeHighScore(m.biome, m.levelId, m.score);
    profile.changeBestTime(m.biome, m.levelId, m.time);

    r.continueToLevelSelect = !m.hasNextLevel;
    r.skillsAvailable = profile.getActivePaddle().branchesPurchased.empty();
    return r;
}

}  // namespace tw
