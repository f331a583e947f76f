/*
 * Turns block art into sprites one cell wide and keeps them in a cache that belongs to the current
 * engine. A request goes through cellSprite, which drops the cache after the sprite library was
 * cleared, compares the source picture with the one used before, and resamples only when they
 * differ. prepareCellSprite walks a fixed list of names through that same path ahead of need,
 * sharing the cache and its position in the list.
 */
#include "blocks/BlockArt.h"

#include "engine/Engine.h"
#include "engine/render/Image.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace tw::BlockArt {

namespace {
constexpr float kArtCellWidth = 1.2f;

// Kept beside the sprite library whose sprites it holds.
struct CellCache {
    struct Cell {
        eng::Sprite sprite;
        // The picture it was made from, as it was then: a picture replaced in code makes it again.
        const eng::SpriteAsset* source = nullptr;
        uint32_t sourceVersion = 0;
    };
    std::unordered_map<std::string, Cell> cells;
    // The library's clear count when the cells were made; a different count there means the kept
    // sprites are no longer valid.
    uint64_t clears = 0;
    size_t nextPrepared = 0;
};

CellCache& cache() { return eng::Engine::current().cache<CellCache>(); }

// Divides the width by 1.2 and keeps height and pixels per unit: 240 x 200 pixels at 200 per unit,
// 1.2 units wide, become 200 x 200, 1 unit wide. An empty or missing sprite is returned as it is.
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
    // Only a cleared library loses the handles kept here; sprites added meanwhile leave them valid.
    if (c.clears != lib.clears()) {
        c.cells.clear();
        c.nextPrepared = 0;
        c.clears = lib.clears();
    }
    // The source is loaded even when a cell is kept, since its asset and version decide whether
    // that cell still matches.
    const eng::Sprite src = eng::Sprite::load(name);
    const uint32_t version = src.asset() ? src.asset()->version : 0;
    std::string key(name);
    auto it = c.cells.find(key);
    if (it == c.cells.end() || it->second.source != src.asset() || it->second.sourceVersion != version) {
        CellCache::Cell cell{makeCellSprite(key), src.asset(), version};
        it = c.cells.insert_or_assign(std::move(key), cell).first;
    }
    return it->second.sprite;
}

bool prepareCellSprite() {
    CellCache& c = cache();
    // Reset before the end-of-list test below; otherwise a list finished before the clear would
    // return false and nothing would be prepared again.
    if (c.clears != eng::SpriteLibrary::instance().clears()) c.nextPrepared = 0;
    // Every cell picture a block can show, rings and crystals included.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"blocks/hex_base", "blocks/hex_shadow", "blocks/hex_default", "blocks/crystal_bloom"};
        for (int i = 1; i <= kRingSteps; ++i) {
            n.push_back("blocks/outer_" + std::to_string(i));
            n.push_back("blocks/inner_" + std::to_string(i));
        }
        for (BiomeType b : {BiomeType::Fire, BiomeType::Earth, BiomeType::Water, BiomeType::Growth, BiomeType::Poison, BiomeType::Shadow}) {
            n.push_back("blocks/crystal_" + std::string(biomeName(b)));
        }
        return n;
    }();
    if (c.nextPrepared >= names.size()) return false;
    cellSprite(names[c.nextPrepared++]);
    return c.nextPrepared < names.size();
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

// Types that are no element are caught here, because biomeName's own fallback would give them the
// fire crystal instead of growth.
eng::Sprite crystalFor(HexType element) {
    const BiomeType b = DataTypes::IsElement(element) ? DataTypes::GetBiomeFrom(element) : BiomeType::Growth;
    return cellSprite(std::string("blocks/crystal_") + std::string(biomeName(b)));
}

}  // namespace tw::BlockArt
