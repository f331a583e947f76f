// Generated levels: the 9 x 19 cells of columns -4 to 4 and rows -5 to 13, each filled with
// chance 0.2 by the biome's blocks (mostly plain, 15 % its element), drawn from the engine's
// seedable random source so that a seed gives the same level.
#pragma once

#include "core/LevelData.h"
#include "engine/Math.h"

namespace tw {

class RandomLevelGenerator {
public:
    // Cells per row.
    static constexpr int xRange = 9;
    // Kept with the settings; the row limit is fixed (rows -5 to 13).
    static constexpr int yRange = 17;
    // The chance that a cell gets a block.
    static constexpr float chanceOfSpawn = 0.2f;

    // A new non-boss level of the biome with id -1. Logs "childCount" with the number of cells
    // drawn for, and draws one random number per index even past the last row.
    static LevelData GenerateLevel(BiomeType biome);
    // The biome's element block when chanceOfEssence is at least a fresh random number, else its
    // plain block.
    static HexType getBiomeHexType(BiomeType biome, float chanceOfEssence);
    // Index to cell, row by row from the bottom-left: (i mod 9 - 4, i div 9 - 5, 0).
    static eng::Vector3Int getCellLocation(int i);
};

}  // namespace tw
