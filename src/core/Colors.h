// The game's named colour palette. Background colours are the tints of each biome's plain blocks
// (so not always a hue of the element); the text-shadow colours and WoodBrown are kept for art.
#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct Colors {
    static constexpr eng::Color FireRed{0.71f, 0.03f, 0.05f, 1.f};
    static constexpr eng::Color WaterBlue{0.12f, 0.31f, 0.74f, 1.f};
    static constexpr eng::Color ShadowGrey{0.1f, 0.12f, 0.12f, 1.f};
    static constexpr eng::Color PoisonPink{0.71f, 0.f, 0.55f, 1.f};
    static constexpr eng::Color GrowthGreen{0.15f, 0.63f, 0.12f, 1.f};
    static constexpr eng::Color EarthBrown{0.51f, 0.33f, 0.16f, 1.f};

    static constexpr eng::Color FireRedBackground{0.102f, 0.102f, 0.102f, 1.f};
    static constexpr eng::Color WaterBlueBackground{0.891f, 0.786f, 0.779f, 1.f};
    static constexpr eng::Color ShadowGreyBackground{0.612f, 0.608f, 0.592f, 1.f};
    static constexpr eng::Color PoisonPinkBackground{0.098f, 0.098f, 0.098f, 1.f};
    static constexpr eng::Color GrowthGreenBackground{0.295f, 0.301f, 0.203f, 1.f};
    static constexpr eng::Color EarthBrownBackground{0.443f, 0.393f, 0.328f, 1.f};

    static constexpr eng::Color FireRedAccent{1.f, 0.173f, 0.f, 1.f};
    static constexpr eng::Color WaterBlueAccent{0.f, 0.22f, 0.588f, 1.f};
    static constexpr eng::Color ShadowGreyAccent{0.082f, 0.078f, 0.11f, 1.f};
    static constexpr eng::Color PoisonPinkAccent{0.75f, 0.32f, 0.75f, 1.f};
    static constexpr eng::Color GrowthGreenAccent{0.624f, 0.918f, 0.188f, 1.f};
    static constexpr eng::Color EarthBrownAccent{0.236f, 0.138f, 0.f, 1.f};

    static constexpr eng::Color FireRedButton{0.858f, 0.481f, 0.5f, 1.f};
    static constexpr eng::Color WaterBlueButton{0.283f, 0.491f, 0.924f, 1.f};
    static constexpr eng::Color ShadowGreyButton{0.16f, 0.16f, 0.16f, 1.f};
    static constexpr eng::Color PoisonPinkButton{0.905f, 0.534f, 0.888f, 1.f};
    static constexpr eng::Color GrowthGreenButton{0.537f, 0.773f, 0.522f, 1.f};
    static constexpr eng::Color EarthBrownButton{0.83f, 0.76f, 0.63f, 1.f};

    static constexpr eng::Color FireTextShadow{0.858f, 0.481f, 0.5f, 0.635f};
    static constexpr eng::Color WaterTextShadow{0.344f, 0.573f, 1.f, 0.635f};
    static constexpr eng::Color ShadowTextShadow{0.f, 0.f, 0.f, 0.635f};
    static constexpr eng::Color PoisonTextShadow{1.f, 0.f, 0.926f, 0.635f};
    static constexpr eng::Color GrowthTextShadow{0.057f, 0.858f, 0.012f, 0.635f};
    static constexpr eng::Color EarthTextShadow{1.f, 0.572f, 0.f, 0.635f};

    // Tints of the drop shadow under Fire and Poison plain blocks.
    static constexpr eng::Color FireShadowColor{0.718f, 0.227f, 0.078f, 0.57f};
    static constexpr eng::Color PoisonShadowColor{0.576f, 0.184f, 0.569f, 0.57f};

    static constexpr eng::Color WoodBrown{0.47f, 0.267f, 0.063f, 1.f};

    // The palette colour of that name ("FireRed"), or nothing.
    static std::optional<eng::Color> byName(std::string_view name);
    // The colour as "#rrggbb" (alpha dropped), channels rounded to the nearest 8-bit step, the
    // form the art's SVG sources use.
    static std::string toHex(eng::Color c);
};

}  // namespace tw
