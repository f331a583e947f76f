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
            // The corner blocks are a fifth of each side: for 37 x 29 that is 7 x 5 pixels with
            // alpha 0. The rest of the outermost ring gets alpha 128 and the inside 255.
            const bool corner = (x < w / 5 || x >= w - w / 5) && (y < h / 5 || y >= h - h / 5);
            const uint32_t a = corner ? 0u : (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 128u : 255u;
            const uint32_t r = static_cast<uint32_t>(x * 255 / std::max(1, w - 1)) * a / 255u;
            const uint32_t g = static_cast<uint32_t>(y * 255 / std::max(1, h - 1)) * a / 255u;
            // Channels are premultiplied, so none may exceed alpha. Red and green are already
            // scaled; their xor can reach 255 even at alpha 128, so blue is scaled once more to
            // stay within it.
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
    // A turn by 30 degrees with a scale of 1.3, placed at a fractional offset so that sampling
    // does not fall on whole pixels. The next call mirrors x with a negative scale and reads only
    // part of its source.
    p.blitMapped(a, {0, 0, a.width(), a.height()}, {1.3f * c, 1.3f * s, -1.3f * s, 1.3f * c, 71.3f, 12.7f}, 0xff80c0u, 200);
    p.blitMapped(b, {3, 2, 20, 15}, {-1.7f, 0.f, 0.f, 2.1f, 120.4f, 60.2f}, 0xffffffu, 255);
    // This clip, x 30..90 and y 50..86, holds for the mask, the glint and the oversized fill, so a
    // replay has to bring back the clip along with each op.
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

    // The reference picture, painted straight to its image. Both replays below must match it bit
    // for bit, not within a tolerance.
    Image direct(150, 110);
    eng::Painter now(direct);
    drawAll(now, a, b, mask);

    Image scratch(150, 110), whole(150, 110), pieces(150, 110);
    std::vector<PaintOp> ops;
    // Given a list, the painter records into ops. The same drawAll runs for both painters, so any
    // difference in pixels comes from recording or replaying.
    eng::Painter rec(scratch, ops);
    drawAll(rec, a, b, mask);
    eng::Painter::replay(whole, ops, {0, 0, 150, 110});
    EXPECT_TRUE(std::equal(direct.pixels(), direct.pixels() + 150 * 110, whole.pixels())) << "recorded and replayed whole";

    // Odd-sized pieces cut through every op, the rotated ones' rows included.
    for (int y = 0; y < 110; y += 13) {
        // Neither size divides the frame evenly: the last column is x 143..153 and the last row y
        // 104..116, so replay also has to cut pieces at the 150 x 110 edge.
        std::vector<IntRect> row, bounds;
        for (int x = 0; x < 150; x += 11) row.push_back({x, y, 11, 13});
        eng::Painter::replay(pieces, ops, row, bounds);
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

// The pixels a list of rectangles covers, on a w x h frame.
std::vector<uint8_t> cover(const std::vector<IntRect>& rects, int w, int h) {
    // Marks pixels instead of comparing lists, so two lists match when they cover the same area,
    // however it is split, ordered or overlapped.
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (const IntRect& r : rects) {
        // Marking goes by the clipped rectangle, so one that fails the check below still cannot
        // write outside px.
        const IntRect c = r.intersect({0, 0, w, h});
        EXPECT_EQ(c, r) << "a rectangle outside the frame";
        for (int y = c.y; y < c.y + c.h; ++y) {
            for (int x = c.x; x < c.x + c.w; ++x) px[static_cast<size_t>(y * w + x)] = 1;
        }
    }
    return px;
}

TEST(FrameDamage, OnlyThePixelsUnderOpsThatCameOrWentAreDrawnAgain) {
    constexpr int T = FrameDamage::kTile, W = 4 * T, H = 3 * T;
    // A backdrop over a 4 x 3 tile frame, a sprite in tile (0, 0), one across tiles (1..2, 1),
    // and two overlapping ones in tile (3, 0).
    const std::vector<PaintOp> base = {op({0, 0, W, H}, 1), op({2, 2, 10, 10}, 2), op({T + 4, T + 4, T, 8}, 3),
                                       op({3 * T + 4, 4, 10, 10}, 4), op({3 * T + 8, 8, 10, 10}, 5)};
    // change edits a copy of base to make the second frame; redrawn is the exact area expected to
    // be drawn again for it.
    struct Case {
        const char* what;
        std::function<void(std::vector<PaintOp>&)> change;
        std::vector<IntRect> redrawn;
    };
    // Expected areas take in both the old and the new place. Moving by 3 inside a tile turns x
    // 2..11 into 5..14, which gives one box 13 wide from x = 2. A jump to another tile gives two
    // boxes, with the tiles between left alone.
    const Case cases[] = {
        {"nothing changes", [](auto&) {}, {}},
        {"a sprite moves two tiles on", [](auto& o) { o[1].bounds.x += 2 * T; }, {{2, 2, 10, 10}, {2 * T + 2, 2, 10, 10}}},
        {"a sprite moves inside its tile", [](auto& o) { o[1].bounds.x += 3; o[1].hash = 20; }, {{2, 2, 13, 10}}},
        {"a sprite's pixels change in place, across two tiles", [](auto& o) { o[2].hash = 30; }, {{T + 4, T + 4, T, 8}}},
        {"a sprite goes", [](auto& o) { o.erase(o.begin() + 1); }, {{2, 2, 10, 10}}},
        {"a sprite comes in the last row", [](auto& o) { o.push_back(op({3 * T + 1, 2 * T + 1, 3, 3}, 6)); }, {{3 * T + 1, 2 * T + 1, 3, 3}}},
        {"a sprite comes under the others", [](auto& o) { o.insert(o.begin() + 1, op({20, 20, 4, 4}, 7)); }, {{20, 20, 4, 4}}},
        {"two overlapping sprites swap their order: the whole tile", [](auto& o) { std::swap(o[3], o[4]); }, {{3 * T, 0, T, T}}},
        {"the backdrop changes", [](auto& o) { o[0].hash = 10; }, {{0, 0, W, H}}},
    };
    for (const Case& c : cases) {
        // A new tracker per case, since update compares with the list it was given last. The three
        // calls are the first frame, the changed frame, and the changed frame again, which must
        // give nothing.
        FrameDamage d;
        EXPECT_EQ(cover(d.update(base, W, H), W, H), cover({{0, 0, W, H}}, W, H)) << c.what << ": the first frame is drawn whole";
        std::vector<PaintOp> next = base;
        c.change(next);
        EXPECT_EQ(cover(d.update(next, W, H), W, H), cover(c.redrawn, W, H)) << c.what;
        EXPECT_TRUE(d.update(next, W, H).empty()) << c.what << ": and then it rests";
    }

    // A crowded tile whose first and last ops change pairs the forty between by sorting: they
    // stay, the first one's move and one of two identical last ops going are all that is drawn.
    std::vector<PaintOp> crowd = {op({0, 0, W, H}, 1)};
    // Forty 2 x 2 squares in 8 columns and 5 rows, each with its own hash: i = 10 lands at (6, 5)
    // with hash 210.
    for (int i = 0; i < 40; ++i) crowd.push_back(op({i % 8 * 3, i / 8 * 5, 2, 2}, 200 + static_cast<uint64_t>(i)));
    crowd.push_back(op({1, 28, 3, 3}, 300));
    crowd.push_back(op({1, 28, 3, 3}, 300));
    std::vector<PaintOp> crowdNext = crowd;
    // Index 0 is the backdrop, so this is the first small square. The new hash keeps it from
    // matching its old self.
    crowdNext[1].bounds.x += 1;
    crowdNext[1].hash = 999;
    crowdNext.pop_back();
    FrameDamage crowded;
    crowded.update(crowd, W, H);
    // The moved square spans x 0..2, y 0..1 and the dropped op x 1..3, y 28..30. One box around
    // both is 4 x 31, so squares lying between them are redrawn though they did not change.
    EXPECT_EQ(cover(crowded.update(crowdNext, W, H), W, H), cover({{0, 0, 4, 31}}, W, H)) << "a crowded tile";

    FrameDamage d;
    d.update(base, W, H);
    EXPECT_EQ(cover(d.update(base, W + 5, H), W + 5, H), cover({{0, 0, W + 5, H}}, W + 5, H)) << "a new size: all of it";
    // The same list at the same size would otherwise give no damage, so a full share here can only
    // come from the invalidation.
    d.invalidate();
    d.update(base, W + 5, H);
    EXPECT_DOUBLE_EQ(d.lastShare(), 1.0) << "forgotten: all of it";
}

TEST(FrameDamage, WhatAnOpaqueCoverHidesIsNotDrawnAgain) {
    constexpr int T = FrameDamage::kTile, W = 4 * T, H = 3 * T;
    // A screen under a cover over tiles (0..1, 0..2), as while a transition hides a screen switch.
    auto coverOp = [](IntRect bounds, uint32_t color, uint64_t hash) {
        // Only the colour tells a cover from a plain op here: a top byte of 0xff is opaque and
        // hides what lies before it in the list, while 0xc0 lets it show.
        PaintOp o = op(bounds, hash);
        o.color = color;
        return o;
    };
    // The cover is last, so it lies over everything in the two left tile columns. The sprite at
    // index 2 is in the fourth column, outside it.
    const std::vector<PaintOp> base = {op({0, 0, W, H}, 1), op({2, 2, 10, 10}, 2), op({3 * T + 2, 2, 10, 10}, 3),
                                       coverOp({0, 0, 2 * T, H}, 0xff000000u, 4)};
    struct Case {
        const char* what;
        std::function<void(std::vector<PaintOp>&)> change;
        std::vector<IntRect> redrawn;
    };
    const Case cases[] = {
        {"a sprite under the cover moves", [](auto& o) { o[1].bounds.x += 9; o[1].hash = 20; }, {}},
        {"a sprite comes under the cover", [](auto& o) { o.insert(o.begin() + 1, op({T + 3, T + 3, 6, 6}, 7)); }, {}},
        {"a sprite beside the cover moves", [](auto& o) { o[2].bounds.y += 5; o[2].hash = 30; }, {{3 * T + 2, 2, 10, 15}}},
        {"the cover turns translucent: all it hid",
         [&](auto& o) { o[3] = coverOp({0, 0, 2 * T, H}, 0xc0000000u, 40); }, {{0, 0, 2 * T, H}}},
        {"a sprite over the cover moves",
         [](auto& o) { o.push_back(op({T + 1, 1, 4, 4}, 8)); }, {{T + 1, 1, 4, 4}}},
    };
    for (const Case& c : cases) {
        FrameDamage d;
        // The result is dropped, but the call is needed: without an earlier frame the next update
        // would return the whole frame.
        d.update(base, W, H);
        std::vector<PaintOp> next = base;
        c.change(next);
        EXPECT_EQ(cover(d.update(next, W, H), W, H), cover(c.redrawn, W, H)) << c.what;
    }
}

TEST(FrameDamage, ManyScatteredChangesStayFewRectanglesAndLeaveNoneOut) {
    constexpr int T = FrameDamage::kTile, W = 40 * T, H = 30 * T;
    std::vector<PaintOp> ops = {op({0, 0, W, H}, 1)};
    // The tile repeats every 40 ops, so the 900 share 40 tiles at differing offsets: i = 1 and i =
    // 41 are both in tile (7, 3), at (1, 1) and (1, 16).
    for (int i = 0; i < 900; ++i) ops.push_back(op({(i * 7 % 40) * T + i % 20, (i * 3 % 30) * T + i % 25, 4, 4}, 100 + static_cast<uint64_t>(i)));
    FrameDamage d;
    d.update(ops, W, H);
    std::vector<PaintOp> moved = ops;
    for (size_t i = 1; i < moved.size(); ++i) {
        moved[i].bounds.x += 3;
        // Old hashes run from 100 to 999 and new ones from 1100 to 1999, so no moved op can be
        // paired with an old one.
        moved[i].hash += 1000;
    }
    const std::vector<IntRect>& rects = d.update(moved, W, H);
    EXPECT_LE(rects.size(), static_cast<size_t>(FrameDamage::kMaxRects));
    const std::vector<uint8_t> covered = cover(rects, W, H);
    // Checked one way only: rectangles may cover more than changed, since keeping to kMaxRects can
    // mean merging, but each old and new pixel must be inside one.
    for (size_t i = 1; i < ops.size(); ++i) {
        for (const IntRect& b : {ops[i].bounds, moved[i].bounds}) {
            for (int y = b.y; y < b.y + b.h; ++y) {
                for (int x = b.x; x < b.x + b.w; ++x) ASSERT_TRUE(covered[static_cast<size_t>(y * W + x)]) << i;
            }
        }
    }
}

TEST(ImageStamp, ChangesWithThePixelsAndOnlyThen) {
    Image a = pattern(8, 8);
    // Calls through ca use the const pixels(), which leaves the stamp alone; the same call on a
    // would ask for writable pixels.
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
    // This corner is already transparent in the pattern, so the new stamp comes from the writable
    // access, not from comparing values.
    b.pixels()[0] = 0;
    EXPECT_NE(b.stamp(), second);
    EXPECT_EQ(ca.stamp(), second) << "writing the copy leaves the original's";
    a.resize(9, 9);
    EXPECT_NE(ca.stamp(), second);
}

// Through the renderer: a still scene is not drawn again, and a moved sprite redraws a little of it.
class FrameDamageScene : public twtest::EngineFixture {
protected:
    // Builds a backdrop with three separate blocks in front of it. At 100 picture pixels and 50
    // screen pixels per unit, a 40 x 34 block shows as 20 x 17, a small share of the 320 x 240
    // frame.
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
        // Turns on the check whose count the test reads from damageMismatches(), so wrong pixels
        // show up as well as wrong shares.
        rs.setCheckDamage(true);
    }
    eng::RenderSystem& rs;
};

TEST_F(FrameDamageScene, AStillSceneRestsAndAMoveRedrawsOnlyWhereItWas) {
    // The first frame has nothing to compare with; the share read below is that of the last of the
    // three.
    frames(3);
    EXPECT_DOUBLE_EQ(rs.lastRedrawnShare(), 0.0) << "nothing moved";
    eng::GameObject* block = engine->find("block");
    ASSERT_NE(block, nullptr);
    // Starts at 1 because 0 is the block's starting pose, which would redraw nothing and fail the
    // check for a share above zero. Each step moves it 1.85 by 2.5 pixels and turns it 7 degrees,
    // so its edges keep falling between pixels.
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
    // Nothing moved since the last frame, so the full share comes from the setting alone.
    EXPECT_DOUBLE_EQ(rs.lastRedrawnShare(), 1.0);
    EXPECT_EQ(rs.damageMismatches(), 0u);
}

}  // namespace
