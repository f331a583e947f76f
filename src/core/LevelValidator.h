// The content rules a level file must follow beyond its format: known biomes and block types,
// blocks inside the field (also while a boss formation moves), one block per cell, health of at
// least 1, a usable grid, ten levels with ids 1 to 10 per biome, boss levels with a known
// movement pattern. Used by `tarnwick validate` and the tests of the shipped file.
#pragma once

#include "core/GameData.h"
#include "core/LevelFile.h"

#include <string>
#include <vector>

namespace tw {

class LevelValidator {
public:
    // The playfield the blocks must stay in (world units): inside the side walls, below the top
    // wall, and above the lowest block line that still leaves the paddle room to play.
    static constexpr float kWallInnerX = 6.1f;
    static constexpr float kTopWallY = 10.8f;
    static constexpr float kLowestBlockY = -4.5f;
    static constexpr int kMinColumn = -4, kMaxColumn = 4, kMinRow = -5, kMaxRow = 13;
    static constexpr int kLevelsPerBiome = 10;

    // Every rule broken by the catalogue, each with the level and block it concerns.
    static std::vector<LevelFileProblem> check(const GameData& data);
    // "Fire level 3 (allLevelData[2])", or the bare index when the level is unreadable.
    static std::string describeLevel(const GameData& data, int levelIndex);
    // A problem with its level and block named: "Fire level 3 (allLevelData[2]), block 4 at cell
    // (1, 7): health 0 is below 1".
    static std::string describe(const GameData& data, const LevelFileProblem& problem);
};

}  // namespace tw
