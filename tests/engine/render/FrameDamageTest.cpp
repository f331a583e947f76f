// A frame is drawn again only where its recorded ops differ from the last frame's, and what is
// drawn there is exactly what drawing the whole frame would give.
#include "engine/render/Camera.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

using eng::FrameDamage;
using eng::Image;
using eng::IntRect;
using eng::PaintOp;

// A picture with transparent corners, soft edges and a gradient, so that sampling mistakes show.
Image pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool corner = (x < w / 5 || x >= w - w / 5) && (y < h / 5 || y >= h - h / 5);
            const uint32_t a = corner ? 0u : (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 128u : 255u;
            const uint32_t r = static_cast<uint32_t>(x * 255 / std::max(1, w - 1)) * a / 255u;
            const uint32_t g = static_cast<uint32_t>(y * 255 / std::max(1, h - 1)) * a / 255u;
            img.row(y)[x] = eng::px::pack(a, r, g, (r ^ g) * a / 255u);
        }
    }
    img.buildRuns();
    return img;
}

// Every kind of drawing call, rotated, scaled, clipped and faded.
void drawAll(eng::Painter& p, const Image& a, const Image& b, const std::vector<uint8_t>& mask) {
    p.clearUnlessCovered(0xff102030u);
    p.fillRect({5, 7, 90, 40}, 0xff445566u);
    p.blit(a, 13, 21, 255);
    p.blit(b, 40, 33, 150);
    const float c = 0.8660254f, s = 0.5f;
    p.blitMapped(a, {0, 0, a.width(), a.height()}, {1.3f * c, 1.3f * s, -1.3f * s, 1.3f * c, 71.3f, 12.7f}, 0xff80c0u, 200);
    p.blitMapped(b, {3, 2, 20, 15}, {-1.7f, 0.f, 0.f, 2.1f, 120.4f, 60.2f}, 0xffffffu, 255);
    p.setClip({30, 50, 61, 37});
    p.drawMask(mask.data(), 16, 12, 33, 55, 0xc0a0b0c0u);
    p.glint(a, 50, 60, 12.f, 6.f, 140);
    p.fillRect({0, 0, 200, 200}, 0x40202020u);
    p.resetClip();
    p.finish();
}

TEST(PaintReplay, APartDrawnAloneHasThePixelsOfTheWholeFrame) {
    const Image a = pattern(37, 29), b = pattern(23, 31);
    std::vector<uint8_t> mask(16 * 12);
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>(i * 37 % 256);

    Image direct(150, 110);
    eng::Painter now(direct);
    drawAll(now, a, b, mask);

    Image scratch(150, 110), whole(150, 110), pieces(150, 110);
    std::vector<PaintOp> ops;
    eng::Painter rec(scratch, ops);
    drawAll(rec, a, b, mask);
    eng::Painter::replay(whole, ops, {0, 0, 150, 110});
    EXPECT_TRUE(std::equal(direct.pixels(), direct.pixels() + 150 * 110, whole.pixels())) << "recorded and replayed whole";

    // Odd-sized pieces cut through every op, the rotated ones' rows included.
    for (int y = 0; y < 110; y += 13) {
        for (int x = 0; x < 150; x += 11) eng::Painter::replay(pieces, ops, {x, y, 11, 13});
    }
    EXPECT_TRUE(std::equal(direct.pixels(), direct.pixels() + 150 * 110, pieces.pixels())) << "replayed in pieces";
}

// Ops placed by hand; the hash stands for everything they draw.
PaintOp op(IntRect bounds, uint64_t hash) {
    PaintOp o;
    o.bounds = bounds;
    o.hash = hash;
    return o;
}

std::set<std::pair<int, int>> tilesOf(const std::vector<IntRect>& rects) {
    std::set<std::pair<int, int>> tiles;
    for (const IntRect& r : rects) {
        EXPECT_EQ(r.x % FrameDamage::kTile, 0);
        EXPECT_EQ(r.y % FrameDamage::kTile, 0);
        for (int y = r.y; y < r.y + r.h; y += FrameDamage::kTile) {
            for (int x = r.x; x < r.x + r.w; x += FrameDamage::kTile) {
                EXPECT_TRUE(tiles.insert({x / FrameDamage::kTile, y / FrameDamage::kTile}).second) << "a tile sent twice";
            }
        }
    }
    return tiles;
}

TEST(FrameDamage, OnlyTilesWhoseOpsChangedAreDrawnAgain) {
    constexpr int T = FrameDamage::kTile;
    // A backdrop over a 4 x 3 tile frame, a sprite in tile (0, 0) and one across tiles (1..2, 1).
    const std::vector<PaintOp> base = {op({0, 0, 4 * T, 3 * T}, 1), op({2, 2, 10, 10}, 2), op({T + 4, T + 4, T, 8}, 3)};
    using Tiles = std::set<std::pair<int, int>>;
    struct Case {
        const char* what;
        std::function<void(std::vector<PaintOp>&)> change;
        Tiles expected;
    };
    const Case cases[] = {
        {"nothing changes", [](auto&) {}, {}},
        {"a sprite moves two tiles on", [](auto& o) { o[1].bounds.x += 2 * T; }, {{0, 0}, {2, 0}}},
        {"a sprite moves inside its tile", [](auto& o) { o[1].bounds.x += 3; o[1].hash = 20; }, {{0, 0}}},
        {"a sprite's pixels change in place", [](auto& o) { o[2].hash = 30; }, {{1, 1}, {2, 1}}},
        {"a sprite goes", [](auto& o) { o.erase(o.begin() + 1); }, {{0, 0}}},
        {"a sprite comes in the last row",
         [](auto& o) { o.push_back(op({3 * T + 1, 2 * T + 1, 3, 3}, 4)); },
         {{3, 2}}},
        {"two overlapping sprites swap their order",
         [](auto& o) {
             o[2].bounds = o[1].bounds;
             std::swap(o[1], o[2]);
         },
         {{0, 0}, {1, 1}, {2, 1}}},
        {"the backdrop changes", [](auto& o) { o[0].hash = 10; },
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        FrameDamage d;
        EXPECT_EQ(tilesOf(d.update(base, 4 * T, 3 * T)).size(), 12u) << c.what << ": the first frame is drawn whole";
        std::vector<PaintOp> next = base;
        c.change(next);
        EXPECT_EQ(tilesOf(d.update(next, 4 * T, 3 * T)), c.expected) << c.what;
        EXPECT_TRUE(d.update(next, 4 * T, 3 * T).empty()) << c.what << ": and then it rests";
    }

    FrameDamage d;
    d.update(base, 4 * T, 3 * T);
    EXPECT_EQ(tilesOf(d.update(base, 4 * T + 5, 3 * T)).size(), 15u) << "a new size: all of it, the part tile too";
    d.invalidate();
    EXPECT_EQ(tilesOf(d.update(base, 4 * T + 5, 3 * T)).size(), 15u) << "forgotten: all of it";
    EXPECT_DOUBLE_EQ(d.lastShare(), 1.0);
}

TEST(FrameDamage, ManyScatteredChangesStayFewRectangles) {
    constexpr int T = FrameDamage::kTile;
    std::vector<PaintOp> ops = {op({0, 0, 40 * T, 30 * T}, 1)};
    for (int i = 0; i < 300; ++i) ops.push_back(op({(i * 7 % 40) * T, (i * 3 % 30) * T, 4, 4}, 100 + static_cast<uint64_t>(i)));
    FrameDamage d;
    d.update(ops, 40 * T, 30 * T);
    for (PaintOp& o : ops) o.hash += 1000;
    ops[0].hash = 1;
    const std::vector<IntRect>& rects = d.update(ops, 40 * T, 30 * T);
    EXPECT_LE(rects.size(), static_cast<size_t>(FrameDamage::kMaxRects));
    // Spans may take in unchanged tiles between changed ones, never leave a changed one out.
    std::vector<uint8_t> covered(40 * 30);
    for (const IntRect& r : rects) {
        for (int y = r.y / T; y < (r.y + r.h) / T; ++y) {
            for (int x = r.x / T; x < (r.x + r.w) / T; ++x) covered[static_cast<size_t>(y * 40 + x)] = 1;
        }
    }
    for (size_t i = 1; i < ops.size(); ++i) {
        EXPECT_TRUE(covered[static_cast<size_t>(ops[i].bounds.y / T * 40 + ops[i].bounds.x / T)]) << i;
    }
}

TEST(ImageStamp, ChangesWithThePixelsAndOnlyThen) {
    Image a = pattern(8, 8);
    const Image& ca = a;
    const uint64_t first = ca.stamp();
    EXPECT_EQ(ca.stamp(), first) << "read, not changed";
    (void)ca.pixels();
    EXPECT_EQ(ca.stamp(), first) << "a read-only look";
    a.row(3)[2] = 0xffffffffu;
    EXPECT_NE(ca.stamp(), first) << "written through row()";
    const uint64_t second = ca.stamp();
    Image b = a;
    EXPECT_EQ(b.stamp(), second) << "a copy holds the same pixels";
    b.pixels()[0] = 0;
    EXPECT_NE(b.stamp(), second);
    EXPECT_EQ(ca.stamp(), second) << "writing the copy leaves the original's";
    a.resize(9, 9);
    EXPECT_NE(ca.stamp(), second);
}

// Through the renderer: a still scene is not drawn again, and a moved sprite redraws a little of it.
class FrameDamageScene : public twtest::EngineFixture {
protected:
    FrameDamageScene() : rs(eng::RenderSystem::addHeadless(*engine, 320, 240)) {
        auto& g = engine->createObject("cam");
        g.transform().setPosition({0.f, 0.f, -10.f});
        auto& cam = g.addComponent<eng::Camera>();
        cam.orthographicSize = 2.4f;  // 50 px per unit
        Image back(320, 240);
        std::fill(back.pixels(), back.pixels() + 320 * 240, 0xff203040u);
        back.buildRuns();
        eng::SpriteLibrary& lib = eng::SpriteLibrary::instance();
        auto& bg = engine->createObject("backdrop");
        bg.addComponent<eng::SpriteRenderer>(lib.add("t/back", std::move(back)), 0, 0);
        for (int i = 0; i < 3; ++i) {
            auto& s = engine->createObject("block");
            s.transform().setPosition({-2.f + 2.f * static_cast<float>(i), 0.5f, 0.f});
            s.addComponent<eng::SpriteRenderer>(lib.add("t/block" + std::to_string(i), pattern(40, 34)), 1, 0);
        }
        rs.setCheckDamage(true);
    }
    eng::RenderSystem& rs;
};

TEST_F(FrameDamageScene, AStillSceneRestsAndAMoveRedrawsOnlyWhereItWas) {
    frames(3);
    EXPECT_DOUBLE_EQ(rs.lastRedrawnShare(), 0.0) << "nothing moved";
    eng::GameObject* block = engine->find("block");
    ASSERT_NE(block, nullptr);
    for (int i = 1; i < 20; ++i) {
        block->transform().setPosition({-2.f + 0.037f * static_cast<float>(i), 0.5f + 0.05f * static_cast<float>(i), 0.f});
        block->transform().setRotation(7.f * static_cast<float>(i));
        frames(1);
        EXPECT_GT(rs.lastRedrawnShare(), 0.0) << i;
        EXPECT_LT(rs.lastRedrawnShare(), 0.2) << i;
    }
    EXPECT_EQ(rs.damageMismatches(), 0u);
    // Drawn whole instead, the same frames.
    rs.setFullRedraw(true);
    frames(1);
    EXPECT_DOUBLE_EQ(rs.lastRedrawnShare(), 1.0);
    EXPECT_EQ(rs.damageMismatches(), 0u);
}

}  // namespace
