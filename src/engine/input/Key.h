// The keys the game reads, named by where they sit on a US keyboard (the key left of S is A on
// every layout), so that A and D steer on any keyboard. Escape also stands for a phone's back
// button. Recorded sessions store keys by these names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : uint8_t { Escape, Left, Right, Up, Down, A, D, W, S, Space, Enter };
inline constexpr int kKeyCount = static_cast<int>(Key::Enter) + 1;

// The key's name as recorded ("Escape", "Left", ...).
std::string_view keyName(Key k);
// The key of a recorded name, or none.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng
