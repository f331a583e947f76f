/*
 * Keeps one sprite per biome in its fields and hands the matching one to the sprite renderer on
 * the same object, so the fields must be filled before a biome is set or asked for.
 */
#include "blocks/Background.h"

#include "blocks/BlockArt.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace tw {

eng::Sprite Background::getBackground(BiomeType biome) const {
    switch (biome) {
        case BiomeType::Earth: return EarthBackground;
        case BiomeType::Water: return WaterBackground;
        case BiomeType::Growth: return GrowthBackground;
        case BiomeType::Poison: return PoisonBackground;
        case BiomeType::Shadow: return ShadowBackground;
        default: return FireBackground;
    }
}

void Background::setBiome(BiomeType biome) {
    // Looked up on each call, so the renderer may be added after this behaviour, as
    // backgroundTemplate does.
    auto* r = gameObject().getComponent<eng::SpriteRenderer>();
    if (!r) {
        eng::log::warning("Background has no sprite renderer to show the {} backdrop", enumName(biome));
        return;
    }
    r->sprite = getBackground(biome);
}

void Background::loadShippedBackdrops() {
    // The file name comes from the biome's art name: Poison loads "backdrops/poison".
    auto load = [](BiomeType b) { return eng::Sprite::load(std::string("backdrops/") + std::string(BlockArt::biomeName(b))); };
    FireBackground = load(BiomeType::Fire);
    WaterBackground = load(BiomeType::Water);
    EarthBackground = load(BiomeType::Earth);
    GrowthBackground = load(BiomeType::Growth);
    ShadowBackground = load(BiomeType::Shadow);
    PoisonBackground = load(BiomeType::Poison);
}

}  // namespace tw
