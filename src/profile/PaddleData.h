// One paddle of the profile: a named skill set with the skills bought, the skills switched on and
// the skill-tree branches opened.
#pragma once

#include "core/DataTypes.h"

#include <cstdint>
#include <vector>

namespace tw {

struct PaddleData {
    // Kept in the file for players who edit it; nothing reads it.
    int32_t totalNumRunes = 0;
    // Skills bought for this paddle, in the order bought.
    std::vector<PowerUps> skillAvailable;
    // Skills switched on: the match applies exactly these. At most one is an active skill.
    std::vector<PowerUps> runeIds;
    // Branches opened on this paddle: each biome once, at most two.
    std::vector<BiomeType> branchesPurchased;

    bool operator==(const PaddleData&) const = default;
};

}  // namespace tw
