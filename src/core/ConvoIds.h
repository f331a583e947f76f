// The guide's conversations, which mark milestones. The values are stored in the save file's
// seenConvo list and must never be renumbered. They sit below the profile that remembers them and
// the dialogue that says them.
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

// Number of conversation values (0 to kConvoCount - 1): one past the last id, which must stay
// Reward. The conversation texts check their count against it when they compile.
inline constexpr int32_t kConvoCount = static_cast<int32_t>(ConvoIds::Reward) + 1;

// True for a value the enumeration names (a hand-edited save file can hold any integer).
constexpr bool isKnownConvo(int32_t value) { return value >= 0 && value < kConvoCount; }

}  // namespace tw
