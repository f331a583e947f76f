// The guide's conversations, which mark milestones. The values are stored in the save file's
// seenConvo list and must never be renumbered.
#pragma once

#include <cstdint>

namespace tw {

enum class ConvoIds : int32_t {
    Boss = 0,
    Final = 1,
    Fire = 2,
    Water = 3,
    Earth = 4,
    Poison = 5,
    Shadow = 6,
    Growth = 7,
    Biomes = 8,
    Reward = 9,
};

// Number of conversation values (0 to kConvoCount - 1).
inline constexpr int32_t kConvoCount = 10;

// True for a value the enumeration names (a hand-edited save file can hold any integer).
constexpr bool isKnownConvo(int32_t value) { return value >= 0 && value < kConvoCount; }

}  // namespace tw
