// What the level select lists for a biome and what each row says: the rules kept apart from the
// widgets that show them. Locked levels are not listed; once level 10 is open a generated-level
// row ("?") comes first; a row shows at most six skills of the level's best run.
#pragma once

#include "core/DataTypes.h"

#include <string>
#include <vector>

namespace tw {

class MasterPlayerData;

struct LevelRow {
    int levelId = 0;
    std::string levelNum;
    std::string bestScore;
    std::string bestTime;
    // The best run's skills, in order, at most kMaxSkills.
    std::vector<PowerUps> skills;
};

namespace LevelRows {

inline constexpr int kMaxSkills = 6;
// The generated level's id.
inline constexpr int kGenerated = -1;

// The ids to list, in order: -1 first when level 10 is open, then every open catalogue level in
// the catalogue's ascending order.
std::vector<int> listedLevels(BiomeType biome, const std::vector<int>& catalogue, const MasterPlayerData& profile);
// The texts and skills of one row.
LevelRow rowFor(BiomeType biome, int levelId, const MasterPlayerData& profile);
// A count or a figure as a plain number: whole values without decimals ("3", "2.5").
std::string plainNumber(float value);

}  // namespace LevelRows
}  // namespace tw
