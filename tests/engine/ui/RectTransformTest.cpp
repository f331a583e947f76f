// Rectangles: anchors, pivots and sizes laid out on the canvas and hit tested at two screen
// sizes; an element keeps its anchored place when its parent changes size; transforms scale hits.
#include "UiFixture.h"

#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

using namespace eng;
using namespace eng::ui;

namespace {

// Checks where rectangles land by comparing sizes, local positions and screen hits with values
// worked out by hand. The parameterized suite builds the UI fixture at a given screen size, lays
// out one element at a time and follows it from canvas units to screen pixels, ending with a
// raycast. The plain tests run on one canvas and cover a resized parent, moves made through the
// transform, scaled or rotated hits, and setting a size under stretched anchors.
struct ScreenCase {
    int width, height;
    float scale;           // screen pixels per canvas unit
    Vector2 canvasSize;    // canvas units
};

class RectLayoutTest : public twtest::UiFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // GetParam() is static and gtest sets the parameter before it constructs the fixture, so it
    // can be read here while the bases are still being built.
    RectLayoutTest() : UiFixture(GetParam().width, GetParam().height) {}
};

// pos and size are inputs, the anchored position and the size delta. On a stretched axis the delta
// is added to the anchor span: -40 on a 1080-wide canvas gives a width of 1040.
struct Expect {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect canvasRect;  // expected, in canvas units (origin at the centre); y spans use +-H/2
    bool fromTop, fromBottom;
};

TEST_P(RectLayoutTest, AnchorsAndPivotsPlaceElementsAndHitsFollowThemOnScreen) {
    const auto sc = GetParam();
    auto& fx = *this;
    EXPECT_NEAR(fx.canvas->scaleFactor(), sc.scale, 1e-4f);
    EXPECT_NEAR(fx.canvas->size().x, sc.canvasSize.x, 0.1f);
    EXPECT_NEAR(fx.canvas->size().y, sc.canvasSize.y, 0.1f);
    // Half extents, since canvas coordinates start at the centre. On the 1080 x 1920 canvas W is
    // 540 and H is 960, so the corner case has its top right at (520, 930) and its lower left at
    // (320, 830).
    const float H = sc.canvasSize.y / 2.f, W = sc.canvasSize.x / 2.f;

    const Expect cases[] = {
        // Pinned to the top-right corner by its own top-right corner.
        {"corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {W - 220, H - 130, 200, 100}, true, false},
        // A bottom strip stretched across the width, 20 in from each side.
        {"strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 150}, {-W + 20, -H + 10, 2 * W - 40, 150}, false, true},
        // Centred, pivot at its left edge.
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-100, 50}, {300, 80}, {-100, 10, 300, 80}, false, false},
    };
    for (const Expect& e : cases) {
        RectTransform& rt = fx.rect(fx.root(), e.what, e.anchorMin, e.anchorMax, e.pivot, e.pos, e.size);
        rt.gameObject().addComponent<ui::Image>();
        fx.canvas->layout();
        EXPECT_NEAR(rt.size().x, e.canvasRect.width, 0.01f) << e.what;
        EXPECT_NEAR(rt.size().y, e.canvasRect.height, 0.01f) << e.what;
        // Compared exactly: layout may move the transform but must leave the anchored position as
        // it was set.
        EXPECT_EQ(rt.anchoredPosition(), e.pos) << e.what;
        const Vector2 lo = fx.canvas->canvasToScreen(e.canvasRect.min());
        const Vector2 hi = fx.canvas->canvasToScreen(e.canvasRect.max());
        const Vector2 mid = (lo + hi) * 0.5f;
        EXPECT_TRUE(rt.containsScreenPoint(mid)) << e.what;
        // The margins from here on are in screen pixels, one inside and two outside, so rounding
        // at the edge itself cannot decide the result.
        EXPECT_TRUE(rt.containsScreenPoint(lo + Vector2{1, 1})) << e.what;
        EXPECT_TRUE(rt.containsScreenPoint(hi - Vector2{1, 1})) << e.what;
        EXPECT_FALSE(rt.containsScreenPoint({lo.x - 2, mid.y})) << e.what;
        EXPECT_FALSE(rt.containsScreenPoint({hi.x + 2, mid.y})) << e.what;
        EXPECT_FALSE(rt.containsScreenPoint({mid.x, lo.y - 2})) << e.what;
        EXPECT_FALSE(rt.containsScreenPoint({mid.x, hi.y + 2})) << e.what;
        // Edge-anchored elements sit at the screen's edge whatever its size.
        if (e.fromTop) {
            // The 30 is the corner case's own offset from the top, so at half scale its upper edge
            // is at 960 - 15 = 945 pixels. A new case with fromTop set needs the same offset.
            EXPECT_NEAR(hi.y, static_cast<float>(sc.height) - 30 * sc.scale, 0.01f) << e.what;
        }
        if (e.fromBottom) {
            EXPECT_NEAR(lo.y, 10 * sc.scale, 0.01f) << e.what;
        }
        EXPECT_EQ(fx.engine->getSystem<EventSystem>()->raycast(mid), &rt.gameObject()) << e.what;
        // Gone before the next case, whose raycast must find its own element on top.
        destroyImmediate(rt.gameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest,
                         ::testing::Values(ScreenCase{540, 960, 0.5f, {1080, 1920}},      // the default window
                                           ScreenCase{600, 1400, 600.f / 1080.f, {1080, 1400 * 1080.f / 600.f}},  // a tall phone
                                           ScreenCase{1200, 1920, 1.f, {1200, 1920}}),    // wider than 9:16
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and they must be unique, so two cases cannot share a screen size.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class RectTransformTest : public twtest::UiFixture {};

TEST_F(RectTransformTest, AnElementKeepsItsAnchoredPlaceWhenItsParentResizes) {
    RectTransform& panel = rect(root(), "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-200, -100}, {400, 200});
    RectTransform& badge = rect(panel.gameObject(), "badge", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    canvas->layout();
    // The panel's pivot is its lower left corner, so local positions count from there: 400 - 10 =
    // 390 and 200 - 10 = 190. At 600 x 300 the same offsets give 590 and 290.
    EXPECT_EQ(badge.transform().localPosition().xy(), (Vector2{390, 190}));
    panel.setSizeDelta({600, 300});
    canvas->layout();
    EXPECT_EQ(badge.anchoredPosition(), (Vector2{-10, -10}));
    EXPECT_EQ(badge.transform().localPosition().xy(), (Vector2{590, 290}));
}

TEST_F(RectTransformTest, LocalMovesOfTheTransformAreAnchoredMoves) {
    RectTransform& r = rect(root(), "r", {0, 1}, {0, 1}, {0.5f, 0.5f}, {100, -100}, {50, 50});
    canvas->layout();
    // The top-left anchor is at (-540, 960) from the root's centre, so the element starts at local
    // x -440. Moving it to -430 has to show up as an anchored x of 110.
    tween::localMoveX(obj(r), r.transform().localPosition().x + 10.f, 0.1f);
    frames(10);
    EXPECT_NEAR(r.anchoredPosition().x, 110.f, 1e-3f);
    r.setAnchoredPosition({0, 0});
    EXPECT_EQ(r.transform().localPosition().xy(), (Vector2{-540, 960}));
}

TEST_F(RectTransformTest, ScaleAndRotationOfAParentApplyToHits) {
    ui::Image& parent = box(root(), "parent", {0, 0}, {100, 100});
    // Doubling the scale takes the half width from 50 to 100 canvas units, so 90 is a hit only if
    // the scale counts.
    parent.transform().setLocalScale({2, 2, 1});
    canvas->layout();
    EXPECT_TRUE(parent.rectTransform().containsScreenPoint(screenOf({90, 0})));
    EXPECT_FALSE(parent.rectTransform().containsScreenPoint(screenOf({110, 0})));
    parent.transform().setLocalScale({1, 1, 1});
    parent.transform().setLocalRotation(45.f);
    // Turned by 45 degrees, the square reaches 50 * 1.414 = 70.7 along the axes but only 50 along
    // the diagonals. (48, 48) is 67.9 out on a diagonal and misses, while (0, 68) is just inside a
    // corner.
    EXPECT_FALSE(parent.rectTransform().containsScreenPoint(screenOf({48, 48})));
    EXPECT_TRUE(parent.rectTransform().containsScreenPoint(screenOf({0, 68})));
}

TEST_F(RectTransformTest, SetSizeWorksWithStretchedAnchors) {
    RectTransform& r = rect(root(), "r", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_EQ(r.size(), (Vector2{1080, 960}));
    r.setSize({1000, 900});
    // The anchors span 1080 x 960, so the delta becomes 1000 - 1080 = -80 and 900 - 960 = -60.
    EXPECT_EQ(r.sizeDelta(), (Vector2{-80, -60}));
    EXPECT_EQ(r.size(), (Vector2{1000, 900}));
}

}  // namespace
