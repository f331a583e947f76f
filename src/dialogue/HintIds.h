// The guide's hints, each explaining one mechanic the first time it matters. The values are stored
// in the save file's seenHints list and must never be renumbered.
#pragma once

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

// Number of hint values (0 to kHintCount - 1).
inline constexpr int32_t kHintCount = 15;

// True for a value the enumeration names (a hand-edited save file can hold any integer).
constexpr bool isKnownHint(int32_t value) { return value >= 0 && value < kHintCount; }

}  // namespace tw
