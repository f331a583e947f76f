/*
 * Loads the six element icons and picks one by biome. The icons are plain members, so a set not
 * made by shipped holds whatever its owner assigned.
 */
#include "profile/EssenceIcons.h"

namespace tw {

const eng::Sprite& EssenceIcons::getIconFrom(BiomeType biome) const {
    switch (biome) {
        case BiomeType::Earth: return EarthIcon;
        case BiomeType::Water: return WaterIcon;
        case BiomeType::Growth: return GrowthIcon;
        case BiomeType::Poison: return PoisonIcon;
        case BiomeType::Shadow: return ShadowIcon;
        // Fire has no case of its own and shares this branch with the biomes that are not
        // elements. The returned reference is valid only as long as this object.
        default: return FireIcon;
    }
}

EssenceIcons EssenceIcons::shipped() {
    EssenceIcons icons;
    icons.FireIcon = eng::Sprite::load("essence/Fire");
    icons.EarthIcon = eng::Sprite::load("essence/Earth");
    icons.WaterIcon = eng::Sprite::load("essence/Water");
    icons.GrowthIcon = eng::Sprite::load("essence/Growth");
    icons.PoisonIcon = eng::Sprite::load("essence/Poison");
    icons.ShadowIcon = eng::Sprite::load("essence/Shadow");
    return icons;
}

}  // namespace tw
