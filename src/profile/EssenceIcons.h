// The six essence icons, one per element, for the rewards badges, the shop and the skill tree.
#pragma once

#include "core/DataTypes.h"
#include "engine/render/Sprite.h"

namespace tw {

struct EssenceIcons {
    eng::Sprite FireIcon, EarthIcon, WaterIcon, GrowthIcon, PoisonIcon, ShadowIcon;

    // The element's icon; Fire's for Fire and for every biome that is not an element.
    const eng::Sprite& getIconFrom(BiomeType biome) const;

    // The shipped icons (art "essence/<Element>").
    static EssenceIcons shipped();
};

}  // namespace tw
