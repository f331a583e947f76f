// One block of a level as the level file stores it; during a match the same record is the
// block's live state (its type and health change in its own copy).
#pragma once

#include "core/DataTypes.h"
#include "engine/Math.h"

#include <cstdint>

namespace tw {

struct HexData {
    HexType hexType = HexType::Earth;
    // Hits left before the block dies.
    int32_t health = 1;
    // Base points for destroying the block.
    int32_t points = 50;
    // The block's scale as a multiple of the grid's cell size.
    eng::Vector2 hexScaleFactor{0.f, 0.f};
    // Column, row and depth layer on the hex grid.
    eng::Vector3Int cellLocation{};

    bool operator==(const HexData&) const = default;
};

}  // namespace tw
