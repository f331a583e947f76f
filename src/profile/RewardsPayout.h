// What a won level pays and records, worked out and paid in one go when the win panel opens: the
// coins from the score, the essence collected (at least 5 of the level's own element for a
// player who had no coins yet), the new best score and time. FinalRewards shows the result; the
// numbers live here so that leaving the panel early loses nothing.
#pragma once

#include "core/DataTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tw {

class MasterPlayerData;

// The match's figures at its end.
struct MatchResults {
    int32_t score = 0;
    // The match's own tally, by element; the first-coins rule raises an entry in place.
    std::map<BiomeType, int32_t>* essence = nullptr;
    // The match clock, seconds.
    float time = 0.f;
    BiomeType biome = BiomeType::Fire;
    int32_t levelId = 0;
    // The biome has a level after this one.
    bool hasNextLevel = true;
};

struct RewardsPayout {
    int32_t coins = 0;
    // The time figure the score counter starts from (shown only).
    int32_t scoreBonusFromTime = 0;
    // "Best: ..." labels from before this run, or empty.
    std::string bestTimeLabel;
    std::string highScoreLabel;
    // The level was finished before: offer a retry.
    bool showRetry = false;
    // One badge per element paid, in the tally's order.
    std::vector<std::pair<BiomeType, int32_t>> badges;
    // Without a next level the continue button leads to the level select.
    bool continueToLevelSelect = false;
    // The active paddle has opened no branch yet: draw the eye to the skills button.
    bool skillsAvailable = false;

    // Coins a score pays: score / 16, whole.
    static int32_t coinsFor(int32_t score);
    // The whole part of 1.32^(20 - t/12), times 10: 2570 at 0 s, 910 at 45 s, 0 past 240 s.
    static int32_t timeFigure(float seconds);
    // Reads the previous bests, pays coins and essence into the profile and records the bests.
    static RewardsPayout settle(MasterPlayerData& profile, const MatchResults& match);
};

}  // namespace tw
