/*
 * Converts palette colours from and to text. A name is looked up in a fixed table built from the
 * header's constants, and a colour is written out as hex digits. The two are not inverses: the
 * lookup takes palette names, not hex text.
 */
#include "core/Colors.h"

#include <array>
#include <cmath>
#include <utility>

namespace tw {

std::optional<eng::Color> Colors::byName(std::string_view name) {
    // A new palette colour needs a row here and a larger size. Too many rows for the size do not
    // compile, but too few leave blank-named entries at the end.
    static constexpr std::array<std::pair<std::string_view, eng::Color>, 33> table{{
        {"FireRed", Colors::FireRed},
        {"WaterBlue", Colors::WaterBlue},
        {"ShadowGrey", Colors::ShadowGrey},
        {"PoisonPink", Colors::PoisonPink},
        {"GrowthGreen", Colors::GrowthGreen},
        {"EarthBrown", Colors::EarthBrown},
        {"FireRedBackground", Colors::FireRedBackground},
        {"WaterBlueBackground", Colors::WaterBlueBackground},
        {"ShadowGreyBackground", Colors::ShadowGreyBackground},
        {"PoisonPinkBackground", Colors::PoisonPinkBackground},
        {"GrowthGreenBackground", Colors::GrowthGreenBackground},
        {"EarthBrownBackground", Colors::EarthBrownBackground},
        {"FireRedAccent", Colors::FireRedAccent},
        {"WaterBlueAccent", Colors::WaterBlueAccent},
        {"ShadowGreyAccent", Colors::ShadowGreyAccent},
        {"PoisonPinkAccent", Colors::PoisonPinkAccent},
        {"GrowthGreenAccent", Colors::GrowthGreenAccent},
        {"EarthBrownAccent", Colors::EarthBrownAccent},
        {"FireRedButton", Colors::FireRedButton},
        {"WaterBlueButton", Colors::WaterBlueButton},
        {"ShadowGreyButton", Colors::ShadowGreyButton},
        {"PoisonPinkButton", Colors::PoisonPinkButton},
        {"GrowthGreenButton", Colors::GrowthGreenButton},
        {"EarthBrownButton", Colors::EarthBrownButton},
        {"FireTextShadow", Colors::FireTextShadow},
        {"WaterTextShadow", Colors::WaterTextShadow},
        {"ShadowTextShadow", Colors::ShadowTextShadow},
        {"PoisonTextShadow", Colors::PoisonTextShadow},
        {"GrowthTextShadow", Colors::GrowthTextShadow},
        {"EarthTextShadow", Colors::EarthTextShadow},
        {"FireShadowColor", Colors::FireShadowColor},
        {"PoisonShadowColor", Colors::PoisonShadowColor},
        {"WoodBrown", Colors::WoodBrown},
    }};
    // The match is exact, so "firered" finds nothing.
    for (const auto& [n, c] : table) {
        if (n == name) return c;
    }
    return std::nullopt;
}

std::string Colors::toHex(eng::Color c) {
    // Clamping first keeps the result within 0 to 255, so two hex digits are enough. FireRed's
    // red, 0.71, gives 181.05 and rounds to 181.
    auto channel = [](float v) { return static_cast<int>(std::lround(eng::mathf::clamp01(v) * 255.f)); };
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "#";
    for (float v : {c.r, c.g, c.b}) {
        int b = channel(v);
        // The high four bits come first: 181 is 11 and 5, written "b5", and FireRed as a whole
        // becomes "#b5080d".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace tw
