// A drawn copy is found again while it is kept, and never after it went, however it went: the
// lookup remembers the copies it found lately, and must forget each one with it.
#include "engine/render/VariantCache.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::Image;
using eng::SpriteAsset;
using eng::VariantCache;

Image solid(int w, int h, uint32_t argb) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) img.row(y)[x] = argb;
    }
    img.buildRuns();
    return img;
}

// Asked for in two frames, as a renderer does: the second makes the copy.
const Image* copyOf(VariantCache& cache, const VariantCache::Key& key, const Image& src, uint64_t& frame) {
    cache.get(key, src, frame++);
    return cache.get(key, src, frame++);
}

class VariantCacheTest : public twtest::EngineFixture {};

TEST_F(VariantCacheTest, ACopyIsFoundWhileKeptAndNotAfterItGoes) {
    struct Case {
        const char* how;
        // Makes the copy of key go; frame is the frame to come.
        std::function<void(VariantCache&, const VariantCache::Key&, const Image&, uint64_t&)> drop;
    };
    const Case cases[] = {
        {"cleared", [](VariantCache& c, const VariantCache::Key&, const Image&, uint64_t&) { c.clear(); }},
        {"unused for longer than copies are kept",
         [](VariantCache& c, const VariantCache::Key&, const Image&, uint64_t& frame) {
             for (int i = 0; i < 400; ++i) c.endFrame(frame++);
         }},
        {"pushed out by larger copies over the budget",
         [](VariantCache& c, const VariantCache::Key& key, const Image& src, uint64_t& frame) {
             // Two copies of 9 MB each go over the least budget; the oldest copy goes first.
             SpriteAsset* big = const_cast<SpriteAsset*>(key.asset);
             for (int w : {1500, 1501}) {
                 ASSERT_NE(copyOf(c, {big, w, 1500, 0xffffffffu, 0}, src, frame), nullptr);
                 c.endFrame(frame - 1);
             }
         }},
    };
    for (const Case& k : cases) {
        SpriteAsset asset;
        asset.name = "block";
        const Image src = solid(8, 8, 0xff336699u);
        VariantCache cache;
        uint64_t frame = 1;
        const VariantCache::Key key{&asset, 16, 12, 0xffffffffu, 0};
        const Image* made = copyOf(cache, key, src, frame);
        ASSERT_NE(made, nullptr) << k.how;
        EXPECT_EQ(cache.find(key, frame), made) << k.how << ": found while kept";
        EXPECT_EQ(cache.find(key, frame), made) << k.how << ": and again";
        k.drop(cache, key, src, frame);
        EXPECT_EQ(cache.find(key, frame), nullptr) << k.how << ": not found once it went";
        const Image* again = copyOf(cache, key, src, frame);
        ASSERT_NE(again, nullptr) << k.how;
        EXPECT_EQ(cache.find(key, frame), again) << k.how << ": the new copy is found";
        EXPECT_EQ(again->width(), 16) << k.how;
        EXPECT_EQ(again->at(3, 3), 0xff336699u) << k.how;
    }
}

}  // namespace
