// One level of the level file: its identity, its blocks in build order, the grid it sits on and
// the boss settings.
#pragma once

#include "core/DataTypes.h"
#include "core/HexData.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

struct LevelData {
    // The number within its biome; hand-made levels are positive, -1 marks a generated level.
    int32_t levelId = 0;
    // Carried along for authors; no rule reads it.
    std::string levelName;
    BiomeType biomeType = BiomeType::Fire;
    std::vector<HexData> hexData;
    // Cell width, height and depth of the level's hex grid, in world units.
    eng::Vector3 gridCellSize{0.f, 0.f, 0.f};
    // World position of the grid's origin.
    eng::Vector3 gridCellPosition{0.f, 0.f, 0.f};
    // Multiplies every score award of the level.
    float pointMultiplier = 1.f;
    bool isBossLevel = false;
    // Only read when isBossLevel is set.
    BossMovement movementType = BossMovement::None;

    bool operator==(const LevelData&) const = default;

    // "Level: Fire, 3, Boss Level " or "Level: Fire, 3, Not Boss Level HexCount: 42".
    std::string ToString() const;
};

}  // namespace tw
