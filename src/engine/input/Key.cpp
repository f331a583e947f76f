/*
 * Turns keys into their recorded names and back through one table indexed by the enum's value.
 */
#include "engine/input/Key.h"

#include <array>

namespace eng {

namespace {
// Must stay in the enum's order, since the index is the key: Left is 1.
constexpr std::array<std::string_view, kKeyCount> kNames{"Escape", "Left", "Right", "Up",    "Down", "A",
                                                         "D",      "W",    "S",     "Space", "Enter"};
}  // namespace

std::string_view keyName(Key k) {
    const auto i = static_cast<size_t>(k);
    return i < kNames.size() ? kNames[i] : "?";
}

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace eng
