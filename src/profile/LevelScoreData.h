// One biome's results in the profile: which levels are open, their best scores, times and the
// skills of the best runs. Level id -1 holds the running figures of generated levels.
#pragma once

#include "core/DataTypes.h"
#include "profile/OrderedMap.h"

#include <cstdint>
#include <vector>

namespace tw {

struct LevelScoreData {
    // A key present means the level is open; the value is its best score, 0 until it has one.
    OrderedMap<int32_t, int32_t> score;
    // Best (lowest) finishing time in seconds; under -1 the count of generated levels finished.
    OrderedMap<int32_t, float> time;
    // The switched-on skills of the run that set the level's best score.
    OrderedMap<int32_t, std::vector<PowerUps>> bestSkills;

    // A new biome record has level 1 open and nothing else.
    LevelScoreData() { score.set(1, 0); }

    bool operator==(const LevelScoreData&) const = default;
};

}  // namespace tw
