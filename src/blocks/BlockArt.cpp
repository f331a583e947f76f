#include "blocks/BlockArt.h"

#include "engine/Engine.h"
#include "engine/render/Image.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace tw::BlockArt {

namespace {
constexpr float kArtCellWidth = 1.2f;

// Kept beside the sprite library whose sprites it holds.
struct CellCache {
    std::unordered_map<std::string, eng::Sprite> sprites;
    uint64_t generation = 0;
};

CellCache& cache() { return eng::Engine::current().cache<CellCache>(); }

eng::Sprite makeCellSprite(const std::string& name) {
    eng::Sprite src = eng::Sprite::load(name);
    if (!src || src.missing()) return src;
    const eng::Image& img = eng::SpriteLibrary::instance().pixelsNow(src.asset());
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(img.width()) / kArtCellWidth)));
    eng::Image out;
    img.resampleInto(out, w, img.height(), false, false, 0xffffffu);
    return eng::SpriteLibrary::instance().add(name + "@cell", std::move(out), src.asset()->pixelsPerUnit);
}
}  // namespace

eng::Sprite cellSprite(std::string_view name) {
    CellCache& c = cache();
    eng::SpriteLibrary& lib = eng::SpriteLibrary::instance();
    // Anyone else adding or forgetting sprites bumps the library's generation; the handles kept
    // here may then be gone, so they are made again (a few small resamples).
    if (c.generation != lib.generation()) c.sprites.clear();
    std::string key(name);
    auto it = c.sprites.find(key);
    if (it == c.sprites.end()) {
        eng::Sprite s = makeCellSprite(key);
        it = c.sprites.emplace(std::move(key), s).first;
    }
    c.generation = lib.generation();
    return it->second;
}

std::string_view biomeName(BiomeType biome) {
    switch (biome) {
        case BiomeType::Earth: return "earth";
        case BiomeType::Water: return "water";
        case BiomeType::Growth: return "growth";
        case BiomeType::Poison: return "poison";
        case BiomeType::Shadow: return "shadow";
        default: return "fire";
    }
}

eng::Sprite crystalFor(HexType element) {
    const BiomeType b = DataTypes::IsElement(element) ? DataTypes::GetBiomeFrom(element) : BiomeType::Growth;
    return cellSprite(std::string("blocks/crystal_") + std::string(biomeName(b)));
}

}  // namespace tw::BlockArt
