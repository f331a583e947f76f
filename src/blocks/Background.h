// The match's backdrop: one picture per biome, shown by the sprite renderer on the same object.
// The level list's transition icon asks it for a biome's picture too.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"

namespace tw {

class Background : public eng::Behaviour {
public:
    // ---- Scene settings
    eng::Sprite FireBackground, WaterBackground, EarthBackground, GrowthBackground, ShadowBackground, PoisonBackground;

    // Shows the biome's backdrop.
    void setBiome(BiomeType biome);
    // The biome's backdrop; Fire's for Fire and for every other value (Random, Default).
    eng::Sprite getBackground(BiomeType biome) const;
    // Loads the six shipped backdrops into the fields.
    void loadShippedBackdrops();
};

// Pairs a backdrop with a biome (an asset record; no rule reads it).
struct BackgroundSO {
    eng::Sprite background;
    BiomeType biome = BiomeType::Fire;
};

}  // namespace tw
