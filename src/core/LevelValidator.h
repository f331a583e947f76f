// The content rules a level file must follow beyond its format. Each level on its own: a known
// biome and block types, blocks inside the field (also while a boss formation moves), one block
// per cell and at most one per cell of the field, health of at least 1, points, multiplier, cell
// size and scale within ranges that keep the score and the physics finite, a boss movement
// pattern. The catalogue: ten levels with ids 1 to 10 per biome, the tenth a boss, every pattern
// used. `tarnwick validate` applies both; the game, `sim` and `replay` refuse a level that breaks
// its own rules.
#pragma once

#include "core/GameData.h"
#include "core/LevelFile.h"

#include <cstddef>
#include <cstdint>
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
    static constexpr size_t kMaxBlocksPerLevel =
        static_cast<size_t>(kMaxColumn - kMinColumn + 1) * static_cast<size_t>(kMaxRow - kMinRow + 1);
    // With these, 171 blocks at the top combo and doubled points add up to some 1.4e8: far inside
    // the score's range (which saturates anyway).
    static constexpr int32_t kMaxPoints = 10000;
    static constexpr float kMaxPointMultiplier = 10.f;
    // World units per cell (each component), and how far the grid's origin may be moved.
    static constexpr float kMinCellSize = 0.1f, kMaxCellSize = 10.f;
    static constexpr float kMaxGridOffset = 100.f;
    // A block's scale as a multiple of the cell, each component.
    static constexpr float kMaxScale = 10.f;

    // Every rule broken by the catalogue, each with the level and block it concerns.
    static std::vector<LevelFileProblem> check(const GameData& data);
    // The rules the level at allLevelData[levelIndex] breaks on its own (what makes it unplayable).
    static std::vector<LevelFileProblem> checkLevel(const LevelData& level, int levelIndex);
    // Whether the level may hold this block where it stands: its cell in the field's range and the
    // block (with the level's formation moves) clear of the walls. What a skill places during a
    // match must pass this as the level's own blocks do.
    static bool holdsBlock(const LevelData& level, const HexData& block);
    // "Fire level 3 (allLevelData[2])", or the bare index when the level is unreadable.
    static std::string describeLevel(const GameData& data, int levelIndex);
    // A problem with its level and block named: "Fire level 3 (allLevelData[2]), block 4 at cell
    // (1, 7): health 0 is below 1".
    static std::string describe(const GameData& data, const LevelFileProblem& problem);
};

}  // namespace tw
