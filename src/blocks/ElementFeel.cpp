/*
 * Maps a block type to its element, and an element to constant colours by using its enum value as
 * the table index.
 */
#include "blocks/ElementFeel.h"

#include <array>

namespace tw {

namespace {
// In the order of BiomeType: Fire, Earth, Water, Growth, Poison, Shadow.
constexpr std::array<ElementFeel, 6> kFeel = {{
    {{1.f, 0.62f, 0.2f, 1.f}, {1.f, 0.86f, 0.55f, 1.f}},
    {{0.93f, 0.74f, 0.46f, 1.f}, {1.f, 0.9f, 0.68f, 1.f}},
    {{0.45f, 0.8f, 1.f, 1.f}, {0.74f, 0.92f, 1.f, 1.f}},
    {{0.7f, 1.f, 0.36f, 1.f}, {0.88f, 1.f, 0.66f, 1.f}},
    {{1.f, 0.5f, 1.f, 1.f}, {1.f, 0.78f, 1.f, 1.f}},
    {{0.8f, 0.74f, 1.f, 1.f}, {0.86f, 0.8f, 1.f, 1.f}},
}};
constexpr ElementFeel kPlain{{1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
}  // namespace

const ElementFeel& elementFeel(BiomeType element) {
    const auto i = static_cast<size_t>(element);
    // Index 5 is the last row; 6 and up, or a negative value made huge by the unsigned cast, get
    // white.
    return i < kFeel.size() ? kFeel[i] : kPlain;
}

BiomeType feelElementOf(HexType type) {
    // Checked first, so the general mapping never decides this type.
    if (type == HexType::HighPointGrowth) return BiomeType::Growth;
    return DataTypes::GetBiomeFrom(type);
}

}  // namespace tw
