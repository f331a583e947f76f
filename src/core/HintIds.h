// The guide's hints, each explaining one mechanic the first time it matters. The values are stored
// in the save file's seenHints list and must never be renumbered. They sit below the profile that
// remembers them and the dialogue that says them.
#pragma once

#include "core/DataTypes.h"

#include <cstdint>

namespace tw {

enum class HintIds : int32_t {
    BasicExplanation = 0,
    SkillTree = 1,
    SkillTreeSuggest = 2,
    Boss = 3,
    ActiveExplanation = 4,
    Fire = 5,
    Earth = 6,
    Water = 7,
    Poison = 8,
    Shadow = 9,
    Growth = 10,
    AutoEnd = 11,
    Coins = 12,
    Skills = 13,
    Random = 14,
};

// Number of hint values (0 to kHintCount - 1): one past the last id, which must stay Random. The
// hint texts check their count against it when they compile.
inline constexpr int32_t kHintCount = static_cast<int32_t>(HintIds::Random) + 1;

// True for a value the enumeration names (a hand-edited save file can hold any integer).
constexpr bool isKnownHint(int32_t value) { return value >= 0 && value < kHintCount; }

// The biome's hint: its element's hint, the fire hint for Random, Default and unknowns.
constexpr HintIds hintIdFromBiome(BiomeType biome) {
    switch (biome) {
        case BiomeType::Earth: return HintIds::Earth;
        case BiomeType::Water: return HintIds::Water;
        case BiomeType::Growth: return HintIds::Growth;
        case BiomeType::Poison: return HintIds::Poison;
        case BiomeType::Shadow: return HintIds::Shadow;
        default: return HintIds::Fire;
    }
}

}  // namespace tw
