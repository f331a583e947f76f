// The level file's root record: every hand-made level of every biome, in file order.
#pragma once

#include "core/LevelData.h"

#include <vector>

namespace tw {

struct GameData {
    std::vector<LevelData> allLevelData;

    bool operator==(const GameData&) const = default;
};

}  // namespace tw
