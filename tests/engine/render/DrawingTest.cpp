#include "engine/Log.h"
#include "engine/grid/Grid.h"
#include "engine/grid/Tilemap.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextUnits.h"
#include "engine/render/Window.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using eng::Color;

// A solid square sprite made in code: 100 x 100 px, one world unit.
eng::Sprite square(const char* name, uint32_t argb) {
    eng::Image img(100, 100);
    std::fill(img.pixels(), img.pixels() + 100 * 100, argb);
    img.buildRuns();
    return eng::SpriteLibrary::instance().add(name, std::move(img));
}

class DrawingTest : public twtest::EngineFixture {
protected:
    DrawingTest() : rs(eng::RenderSystem::addHeadless(*engine, 200, 200)) {
        auto& g = engine->createObject("cam");
        g.transform().setPosition({0.f, 0.f, -10.f});
        auto& cam = g.addComponent<eng::Camera>();
        cam.orthographicSize = 2.f;  // 50 px per unit
        cam.backgroundColor = Color::black();
    }
    eng::SpriteRenderer& place(eng::Sprite s, eng::Vector3 pos, int layer, int order) {
        auto& g = engine->createObject("s");
        g.transform().setPosition(pos);
        return g.addComponent<eng::SpriteRenderer>(s, layer, order);
    }
    uint32_t pixel(int x, int y) const { return rs.frame().at(x, y) & 0xffffffu; }
    eng::RenderSystem& rs;
};

TEST_F(DrawingTest, SortingLayerThenOrderThenCreationDecideWhatIsOnTop) {
    const eng::Sprite red = square("t/red", 0xffff0000u), green = square("t/green", 0xff00ff00u),
                      blue = square("t/blue", 0xff0000ffu);
    struct Case {
        int layers[3];
        int orders[3];
        uint32_t top;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 0x0000ffu},   // all equal: the newest (blue) is drawn last
        {{1, 0, 0}, {0, 5, 9}, 0xff0000u},   // the higher layer wins over any order
        {{0, 0, 0}, {3, 2, 1}, 0xff0000u},   // within a layer the higher order wins
        {{-1, -1, -2}, {0, 1, 7}, 0x00ff00u},
    };
    for (const Case& c : cases) {
        auto& a = place(red, {}, c.layers[0], c.orders[0]);
        auto& b = place(green, {}, c.layers[1], c.orders[1]);
        auto& d = place(blue, {}, c.layers[2], c.orders[2]);
        frames(1);
        EXPECT_EQ(pixel(100, 100), c.top);
        eng::destroyImmediate(a.gameObject());
        eng::destroyImmediate(b.gameObject());
        eng::destroyImmediate(d.gameObject());
    }
}

TEST_F(DrawingTest, SpritesLandWhereTheCameraPutsThemAndTakeTheirTint) {
    auto& r = place(square("t/white", 0xffffffffu), {1.f, 1.f, 0.f}, 0, 0);
    r.color = Color{1.f, 0.5f, 0.f, 1.f};
    frames(1);
    // World (1, 1) is pixel (150, 50); the unit square covers 125..175 x 25..75.
    EXPECT_EQ(pixel(150, 50), 0xff8000u);
    EXPECT_EQ(pixel(126, 26), 0xff8000u);
    EXPECT_EQ(pixel(124, 50), 0x000000u);
    EXPECT_EQ(pixel(150, 76), 0x000000u);
    // Half alpha over black.
    r.color = Color{1.f, 1.f, 1.f, 0.5f};
    frames(1);
    EXPECT_EQ(pixel(150, 50), 0x808080u);
}

TEST_F(DrawingTest, AFadeDrawsTheRightColourEveryFrame) {
    // The alpha changes every frame, far more often than copies are cached for.
    auto& r = place(square("t/fade", 0xffffffffu), {}, 0, 0);
    for (int i = 0; i < 90; ++i) {
        const float a = 1.f - static_cast<float>(i) / 100.f;
        r.color = Color{1.f, 1.f, 1.f, a};
        frames(1);
        const int want = static_cast<int>(a * 255.f + 0.5f);
        const int got = static_cast<int>(pixel(100, 100) & 255u);
        ASSERT_NEAR(got, want, 1) << "frame " << i;
    }
}

// A backdrop drawn from its copy at the drawn size gives the decoded picture back, and the frames
// stay the same; a new size decodes it again.
TEST_F(DrawingTest, ALargePictureDrawnFromItsCopyGivesItsPixelsBack) {
    eng::SpriteLibrary& lib = eng::SpriteLibrary::instance();
    auto& back = place(eng::Sprite::load("backdrops/fire"), {0.f, 0.f, 0.f}, 0, 0);
    frames(3);
    const std::vector<uint32_t> shown(rs.frame().pixels(), rs.frame().pixels() + 200 * 200);
    EXPECT_GT(lib.decodedBytes(), size_t{1} << 20);
    frames(10);
    EXPECT_LT(lib.decodedBytes(), size_t{1} << 20);
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), rs.frame().pixels()));
    back.transform().setLocalScale({0.5f, 0.5f, 1.f});
    frames(1);
    EXPECT_GT(lib.decodedBytes(), size_t{1} << 20);
}

TEST_F(DrawingTest, MissingSpriteIsReportedOnceAndDrawnAsAMarker) {
    eng::LogCapture log;
    const eng::Sprite a = eng::Sprite::load("no/such_sprite");
    const eng::Sprite b = eng::Sprite::load("no/such_sprite");
    EXPECT_TRUE(a.missing());
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.count("no/such_sprite"), 1);
    place(a, {}, 0, 0);
    frames(2);
    bool magenta = false;
    for (int y = 80; y < 120; ++y) {
        for (int x = 80; x < 120; ++x) magenta |= pixel(x, y) == 0xff00ffu;
    }
    EXPECT_TRUE(magenta);
}

TEST_F(DrawingTest, BuiltArtLoads) {
    const eng::Sprite s = eng::Sprite::load("blocks/hex_base");
    EXPECT_FALSE(s.missing());
    EXPECT_GT(s.pixelWidth(), 0);
}

TEST_F(DrawingTest, ScreenLayersDrawOverTheWorldInOrder) {
    place(square("t/red2", 0xffff0000u), {}, 100, 100);
    rs.addScreenLayer(2, [](eng::DrawContext& dc) { dc.fillRect({90, 90, 20, 20}, Color::blue()); });
    rs.addScreenLayer(1, [](eng::DrawContext& dc) { dc.fillRect({80, 80, 40, 40}, Color::green()); });
    frames(1);
    EXPECT_EQ(pixel(100, 100), 0x0000ffu);
    EXPECT_EQ(pixel(85, 100), 0x00ff00u);
    // Screen rectangles are measured from the bottom-left: y 80..120 up is rows 80..120 down here
    // because the square is centred; check an off-centre one.
    const auto id = rs.addScreenLayer(3, [](eng::DrawContext& dc) { dc.fillRect({0, 0, 10, 10}, Color::white()); });
    frames(1);
    EXPECT_EQ(pixel(5, 195), 0xffffffu);
    EXPECT_EQ(pixel(5, 5), 0x000000u);
    rs.removeLayer(id);
    frames(1);
    EXPECT_EQ(pixel(5, 195), 0x000000u);
}

TEST_F(DrawingTest, TextDrawsInkInsideItsBox) {
    eng::Font* f = eng::Font::bold(40);
    ASSERT_NE(f, nullptr);
    EXPECT_GT(f->measureLine("Score"), f->measureLine("Sc"));
    rs.addScreenLayer(1, [f](eng::DrawContext& dc) {
        eng::TextStyle st;
        st.font = f;
        dc.drawText("Hi", {20, 100, 160, 60}, st);
    });
    frames(1);
    int inked = 0, outside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (pixel(x, y) == 0) continue;
            (y >= 40 && y < 100 && x >= 20) ? ++inked : ++outside;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(DrawingTest, TileLayerDrawsEachTileAtItsCellTintedAndSortedAmongSprites) {
    square("t/tile", 0xffffffffu);
    auto& g = engine->createObject("grid");
    g.addComponent<eng::Grid>().setCellSize({1.2f, 1.f, 0.f});
    auto& layer = engine->createObject("fog", &g);
    auto& map = layer.addComponent<eng::Tilemap>();
    auto& tr = layer.addComponent<eng::TilemapRenderer>();
    tr.sortingLayer = 5;
    auto tile = std::make_shared<eng::Tile>(eng::Tile{"t/tile", Color{1.f, 0.f, 0.f, 1.f}});
    map.setTile({0, 0, 0}, tile);
    map.setTile({0, 1, 0}, tile);  // odd row: (0.6, 0.75)
    map.setColor({0, 1, 0}, Color{1.f, 1.f, 1.f, 0.5f});
    // A sprite on a lower layer stays under the tiles, one on a higher layer covers them.
    place(square("t/green3", 0xff00ff00u), {0.f, 0.f, 0.f}, 4, 99);
    place(square("t/blue3", 0xff0000ffu), {0.f, 0.f, 0.f}, 6, -99).transform().setLocalScale({0.2f, 0.2f, 1.f});
    frames(1);
    EXPECT_EQ(pixel(110, 100), 0xff0000u);            // tile (0,0) over the green square
    EXPECT_EQ(pixel(100, 100), 0x0000ffu);            // the small blue square on top
    EXPECT_EQ(pixel(130 + 5, 100 - 37 - 5), 0x800000u);  // tile (0,1) at half alpha over black
}

TEST(ImageResample, TintIsRgbAndAlphaIsSeparate) {
    eng::Image src(4, 4);
    std::fill(src.pixels(), src.pixels() + 16, 0xffffffffu);
    eng::Image out;
    struct Case {
        uint32_t tint, alpha, want;
    };
    const Case cases[] = {
        {0xffffffu, 255, 0xffffffffu},  // a plain RGB white keeps the picture opaque
        {0xff8000u, 255, 0xffff8000u},
        {0xffffffu, 128, 0x80808080u},  // premultiplied: alpha scales every channel
        {0x00ff00u, 0, 0x00000000u},
    };
    for (const Case& c : cases) {
        src.resampleInto(out, 2, 2, false, false, c.tint, c.alpha);
        EXPECT_EQ(out.at(1, 1), c.want) << std::hex << c.tint << " " << c.alpha;
    }
}

// A clear left for the next drawing leaves the same frame as a clear made at once, whether that
// drawing covers the frame (the clear is skipped) or leaves some of it showing.
TEST(PainterClear, ALeftClearLeavesTheFrameAClearWould) {
    constexpr uint32_t kClear = 0xff102030u;
    auto picture = [](int w, int h, uint32_t argb) {
        eng::Image img(w, h);
        std::fill(img.pixels(), img.pixels() + w * h, argb);
        img.buildRuns();
        return img;
    };
    eng::Image holed = picture(10, 10, 0xff804020u);
    holed.row(5)[5] = 0x40202020u;  // one see-through pixel
    holed.buildRuns();
    struct Case {
        const char* what;
        eng::Image src;
        int x, y;
        uint32_t alpha;
        eng::IntRect clip;  // empty: the whole frame
    };
    const Case cases[] = {
        {"opaque, covering", picture(10, 10, 0xff804020u), 0, 0, 255, {}},
        {"opaque, larger and offset", picture(14, 12, 0xff804020u), -2, -1, 255, {}},
        {"opaque, one column short", picture(9, 10, 0xff804020u), 0, 0, 255, {}},
        {"covering, faded", picture(10, 10, 0xff804020u), 0, 0, 200, {}},
        {"covering, one see-through pixel", holed, 0, 0, 255, {}},
        {"covering, clipped", picture(10, 10, 0xff804020u), 0, 0, 255, {2, 2, 5, 5}},
    };
    for (const Case& c : cases) {
        eng::Image now(10, 10), later(10, 10);
        std::fill(now.pixels(), now.pixels() + 100, 0xffabcdefu);
        std::fill(later.pixels(), later.pixels() + 100, 0xffabcdefu);
        eng::Painter a(now), b(later);
        a.clear(kClear);
        b.clearUnlessCovered(kClear);
        for (eng::Painter* p : {&a, &b}) {
            if (!c.clip.empty()) p->setClip(c.clip);
            p->blit(c.src, c.x, c.y, c.alpha);
            p->finish();
        }
        EXPECT_TRUE(std::equal(now.pixels(), now.pixels() + 100, later.pixels())) << c.what;
    }
    // Nothing drawn after it: the clear is still made.
    eng::Image alone(4, 4);
    eng::Painter p(alone);
    p.clearUnlessCovered(kClear);
    p.finish();
    EXPECT_EQ(alone.at(3, 3), kClear);
}

TEST(TextUnits, CountAndCutIn16BitUnits) {
    struct Case {
        const char* text;
        size_t units;
        size_t cut;
        const char* prefix;
    };
    const Case cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 2, "ab"},
        {"\xc3\xa9t\xc3\xa9", 3, 2, "\xc3\xa9t"},                // é is one unit in two bytes
        {"a\xf0\x9f\x94\xa5" "b", 4, 2, "a"},                    // an emoji is two units: not cut in half
        {"a\xf0\x9f\x94\xa5" "b", 4, 3, "a\xf0\x9f\x94\xa5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::text::unitLength(c.text), c.units) << c.text;
        EXPECT_EQ(eng::text::unitPrefix(c.text, c.cut), c.prefix) << c.text;
    }
}

TEST(Letterbox, KeepsThePortraitViewInsideAnyWindow) {
    struct Case {
        int w, h;
        eng::IntRect view;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exactly 9:16
        {960, 960, {210, 0, 540, 960}},     // wide: bars left and right
        {1920, 1080, {656, 0, 608, 1080}},
        {500, 1000, {0, 0, 500, 1000}},     // 1:2 still fills the window
        {400, 1000, {0, 55, 400, 889}},     // narrower than the narrowest: bars top and bottom
    };
    for (const Case& c : cases) EXPECT_EQ(eng::Window::letterbox(c.w, c.h), c.view) << c.w << "x" << c.h;
}

}  // namespace
