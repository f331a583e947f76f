// Widgets: toggle groups, slider values from touches and code, scroll inertia and springs, layout
// groups, colour cross-fades on real time, UI tweens.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace eng;
using namespace eng::ui;

namespace {

// Drives the UI widgets the way a player and the game code would: a test builds elements under the
// canvas, sends touches or wheel turns through the input or calls a widget directly, steps frames,
// then compares the state. The groups for toggles, sliders and scroll views build their widgets in
// a fixture of their own, while text, layout and tween tests build theirs in the test body. Frames
// matter for input, fades, glides and tweens, which are checked after stepping; layout is checked
// straight after a direct call to the canvas.
class WidgetsTest : public twtest::UiFixture {};

// ---------------------------------------------------------------- toggles

class ToggleGroupTest : public WidgetsTest {
protected:
    // This initialiser runs after the base constructor has made the canvas, so root() is already
    // valid here.
    ToggleGroup& group = rect(root(), "group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200})
                             .gameObject()
                             .addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // Index and new state of each change in the order heard, so a test can check the sequence as
    // well as the result.
    std::vector<std::pair<int, bool>> changes;

    // Lays out n toggles 200 wide with centres 300 apart: make(3) puts them at x = -300, 0 and
    // 300. It steps no frame, so a test must step one before it relies on the group's starting
    // state. Options such as allowSwitchOff are set before the call.
    void make(int n) {
        for (int i = 0; i < n; ++i) {
            ui::Image& img = box(group.gameObject(), "toggle", {-300.f + 300.f * i, 0}, {200, 200});
            auto& t = img.gameObject().addComponent<Toggle>();
            ui::Image& check = box(img.gameObject(), "check", {0, 0}, {100, 100});
            // The mark lies over the middle of the box, just where at() taps, so it must let
            // touches through to the toggle.
            check.raycastTarget = false;
            t.graphic = Ref<Graphic>(check);
            t.setGroup(&group);
            // The index is captured by value because i changes with the loop; by reference, the
            // listener would use a variable that is gone.
            t.onValueChanged.addListener([this, i](bool on) { changes.emplace_back(i, on); });
            toggles.push_back(&t);
        }
    }
    // Must repeat the spacing used in make(), or taps miss their toggles.
    Vector2 at(int i) { return {-300.f + 300.f * i, 0}; }
};

TEST_F(ToggleGroupTest, OneIsOnAtATimeAndTheOneOnCannotBeTappedOff) {
    make(3);
    frames(1);
    EXPECT_TRUE(toggles[0]->isOn());  // a one-of-many group starts with one on
    // Drops what the group's own start reported, so that the comparison below holds the tap alone.
    changes.clear();
    tap(at(2));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group.activeToggle(), toggles[2]);
    // The toggle going off is reported before the one coming on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    tap(at(2));
    EXPECT_TRUE(toggles[2]->isOn());
    frames(10);
    // The check marks follow (faded on real time).
    EXPECT_EQ(toggles[2]->graphic->tint().a, 1.f);
    EXPECT_EQ(toggles[0]->graphic->tint().a, 0.f);
}

// The first tap on a toggle switches it on and the second switches it off again, which the default
// group in the test above refuses.
TEST_F(ToggleGroupTest, AGroupThatAllowsSwitchingOffCanBeLeftEmpty) {
    group.allowSwitchOff = true;
    make(2);
    frames(1);
    EXPECT_FALSE(group.anyTogglesOn());
    tap(at(1));
    tap(at(1));
    EXPECT_FALSE(group.anyTogglesOn());
    toggles[0]->setIsOn(true);
    // Even with false as the second argument, the group still switches the other toggle off.
    toggles[1]->setIsOn(true, false);
    EXPECT_FALSE(toggles[0]->isOn());
    group.setAllTogglesOff();
    EXPECT_FALSE(group.anyTogglesOn());
}

// ---------------------------------------------------------------- sliders

class SliderTest : public WidgetsTest {
protected:
    // The bar is 1000 wide and centred, so it spans x = -500 to 500 and a touch at x stands for (x
    // + 500) / 1000. The fill has no size of its own: its anchors alone give it width, and the
    // slider moves the right one. It takes no touches, so that presses reach the bar.
    SliderTest() {
        ui::Image& bar = box(root(), "slider", {0, 0}, {1000, 80});
        slider = &bar.gameObject().addComponent<Slider>();
        fill = &rect(bar.gameObject(), "fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill->gameObject().addComponent<ui::Image>().raycastTarget = false;
        slider->fillRect = Ref<RectTransform>(*fill);
        slider->onValueChanged.addListener([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheBar) {
    // (-250 + 500) / 1000 = 0.25, set by the press alone before any move.
    input().pointerDown(0, screenOf({-250, 0}));
    frames(1);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    // The last point gives (300 + 500) / 1000 = 0.8. The height of 10 stays within the bar's half
    // height of 40.
    for (float x : {0.f, 200.f, 300.f}) {
        input().pointerMove(0, screenOf({x, 10}));
        frames(1);
    }
    EXPECT_NEAR(slider->value(), 0.8f, 1e-3f);
    input().pointerMove(0, screenOf({900, 0}));  // past the end
    frames(1);
    EXPECT_EQ(slider->value(), 1.f);
    input().pointerUp(0, screenOf({900, 0}));
    frames(1);
    // With the right anchor at 1 the fill is as wide as the whole bar.
    EXPECT_EQ(fill->anchorMax().x, 1.f);
    EXPECT_NEAR(fill->size().x, 1000.f, 1e-3f);
    EXPECT_EQ(heard.back(), 1.f);
}

TEST_F(SliderTest, ValuesFromCodeAreClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // One slider goes through all the cases, so each sets both limits before the value. 6.5 must
    // become 7, which rounding halves to the even number would not give.
    for (const Case c : {Case{0, 1, false, 1.7f, 1.f}, Case{0, 1, false, -0.2f, 0.f}, Case{0, 1, false, 0.3f, 0.3f},
                         Case{0, 10, true, 3.4f, 3.f}, Case{0, 10, true, 6.5f, 7.f}, Case{-5, 5, false, 0.f, 0.f}}) {
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
        // The fill shows the place within the range, not the value itself: 0 in -5 to 5 fills (0 +
        // 5) / 10 = 0.5.
        EXPECT_NEAR(fill->anchorMax().x, (c.expected - c.min) / (c.max - c.min), 1e-6f);
    }
    heard.clear();
    // The slider still has the last case's range of -5 to 5 and value 0, so 0.5 is a real change
    // and only the false argument keeps it quiet.
    slider->setValue(slider->value());
    slider->setValue(0.5f, false);
    EXPECT_TRUE(heard.empty());  // no change, or told not to tell
}

// ---------------------------------------------------------------- scroll view

class ScrollTest : public WidgetsTest {
protected:
    // The content is 3000 wide in a view of 1000 and hangs by its left edge. Its anchored x is
    // therefore 0 at the start of the row and 1000 - 3000 = -2000 at the far end, the two limits
    // used throughout these tests. The image on the view gives touches something to hit.
    ScrollTest() {
        RectTransform& v = rect(root(), "view", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400});
        v.gameObject().addComponent<ui::Image>();
        v.gameObject().addComponent<RectMask>();
        scroll = &v.gameObject().addComponent<ScrollRect>();
        scroll->vertical = false;
        content = &rect(v.gameObject(), "content", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3000, 400});
        scroll->content = Ref<RectTransform>(*content);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, AFlungRowGlidesOnSlowsAndStops) {
    // The finger stays down so that the position can be read before any glide adds to it: four
    // steps of -100 make -400.
    drag({300, 0}, {-100, 0}, 4, false);  // 100 units a frame, the content keeping to the finger
    EXPECT_NEAR(content->anchoredPosition().x, -400.f, 1e-3f);
    EXPECT_LT(scroll->velocity().x, -1000.f);
    input().pointerUp(0, screenOf({-100, 0}));
    frames(1);
    const float released = content->anchoredPosition().x;
    frames(10);
    const float gliding = content->anchoredPosition().x;
    EXPECT_LT(gliding, released - 100.f);
    // Ten seconds, ample for the glide to die out and for any spring back to finish.
    frames(600);
    EXPECT_EQ(scroll->velocity().x, 0.f);
    const float stopped = content->anchoredPosition().x;
    // A speed of zero must also mean that the content no longer creeps.
    frames(30);
    EXPECT_EQ(content->anchoredPosition().x, stopped);
    EXPECT_GE(stopped, -2000.f - 1e-3f);  // never past the far end once settled
}

TEST_F(ScrollTest, PulledPastTheStartItSpringsBackAndATouchStopsAGlide) {
    // The content already stands at its start, so this pull of 400 to the right is all beyond the
    // limit.
    drag({-300, 0}, {100, 0}, 4);
    EXPECT_GT(content->anchoredPosition().x, 0.f);
    EXPECT_LT(content->anchoredPosition().x, 400.f);  // the pull is damped
    frames(120);
    EXPECT_NEAR(content->anchoredPosition().x, 0.f, 0.5f);

    drag({300, 0}, {-100, 0}, 4);
    frames(3);
    // Pressed while the row is still gliding; the touch must stop it and, as long as it does not
    // move, hold it in place.
    input().pointerDown(0, screenOf({0, 0}));
    frames(1);
    EXPECT_EQ(scroll->velocity().x, 0.f);
    const float held = content->anchoredPosition().x;
    frames(10);
    EXPECT_EQ(content->anchoredPosition().x, held);
    input().pointerUp(0, screenOf({0, 0}));
    frames(1);
}

TEST_F(ScrollTest, ItScrollsWhileTheGameIsPausedAndCentresOnAChildByCode) {
    // With game time stopped, the glide after the release can only run on real time.
    engine->time().setTimeScale(0.f);
    drag({300, 0}, {-100, 0}, 4);
    frames(5);
    // The drag itself accounts for -400; going beyond that needs the glide.
    EXPECT_LT(content->anchoredPosition().x, -400.f);
    RectTransform& icon = rect(content->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {1700, 0}, {200, 200});
    scroll->centerOn(icon);
    // The icon's centre is 1700 from the content's left edge and the view's middle is at 500, so
    // the content moves to 500 - 1700 = -1200, within its limits. The glide left from the drag has
    // to end too, or it would carry the icon away.
    EXPECT_NEAR(content->anchoredPosition().x, -1200.f, 1e-3f);
    EXPECT_EQ(scroll->velocity().x, 0.f);
    scroll->setNormalizedPosition({1.f, 0.f});
    EXPECT_NEAR(content->anchoredPosition().x, -2000.f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.f, 1e-4f);
}

// The wheel over a row: either axis moves it a step a notch, towards the player goes on to the
// right, and it stops at both ends; over something else it does nothing.
TEST_F(ScrollTest, TheWheelStepsTheRowAndStopsAtItsEnds) {
    scroll->scrollSensitivity = 300.f;
    // Moves the pointer without pressing and steps a frame before turning the wheel, so the hover
    // is known by then. The calls build on each other: each starts from the position the last one
    // left.
    auto wheelAt = [&](Vector2 canvasPoint, Vector2 steps) {
        input().pointerMove(7, screenOf(canvasPoint));  // where the mouse hovers
        frames(1);
        input().turnWheel(steps);
        frames(1);
        return content->anchoredPosition().x;
    };
    EXPECT_NEAR(wheelAt({0, 0}, {0.f, -1.f}), -300.f, 1e-3f);
    EXPECT_NEAR(wheelAt({0, 0}, {2.f, 0.f}), -900.f, 1e-3f);
    EXPECT_NEAR(wheelAt({0, 0}, {0.f, 1.f}), -600.f, 1e-3f);
    // From -600, ten notches of 300 would reach -3600, so the far end at -2000 holds it. The next
    // call would reach 1000 in the same way and stops at 0.
    EXPECT_NEAR(wheelAt({0, 0}, {0.f, -10.f}), -2000.f, 1e-3f);
    EXPECT_NEAR(wheelAt({0, 0}, {0.f, 10.f}), 0.f, 1e-3f);
    // The view reaches only 200 above its middle. The row stands at 0, where this turn would
    // otherwise move it to -300.
    EXPECT_NEAR(wheelAt({0, 400}, {0.f, -1.f}), 0.f, 1e-3f);  // above the view
    scroll->scrollSensitivity = 0.f;
    EXPECT_NEAR(wheelAt({0, 0}, {0.f, -1.f}), 0.f, 1e-3f);
}

// ---------------------------------------------------------------- texts

// A text measures in the font it names; no name, or one with no font file, keeps the game's.
TEST_F(WidgetsTest, ATextUsesItsNamedFontAndFallsBackToTheGamesOwn) {
    Text& t = rect(root(), "text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200}).gameObject().addComponent<Text>();
    t.setText("Wide Words Written Here");
    const Vector2 regular = t.preferredSize();
    // The flag serves only to measure the bold width. It goes off again so that below only the
    // font name can change the width.
    t.bold = true;
    const Vector2 bold = t.preferredSize();
    t.bold = false;
    ASSERT_GT(regular.x, 0.f);
    // Were both widths equal, the cases below could not tell one font from the other.
    ASSERT_NE(bold.x, regular.x);
    // The unknown name comes after the bold one, so it also shows that the previous font does not
    // linger.
    const std::pair<const char*, Vector2> cases[] = {{"", regular}, {"DejaVuSans-Bold", bold}, {"NoSuchFont", regular}};
    for (const auto& [name, size] : cases) {
        t.font = name;
        EXPECT_FLOAT_EQ(t.preferredSize().x, size.x) << name;
    }
}

// ---------------------------------------------------------------- layout groups

TEST_F(WidgetsTest, AColumnStacksItsChildrenWithPaddingAndSpacingAndCanFitThem) {
    // Hung by its top edge, so the list grows downwards when it fits its height to the rows. The
    // starting height of 100 is to be replaced.
    RectTransform& list = rect(root(), "list", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 100});
    auto& col = list.gameObject().addComponent<VerticalLayoutGroup>();
    col.setPadding(10);
    col.spacing = 5;
    col.stretchAcross = true;
    col.fitContent = true;
    std::vector<RectTransform*> rows;
    for (float h : {100.f, 50.f, 80.f}) rows.push_back(&rect(list.gameObject(), "row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, h}));
    // Left out of the layout: it keeps its own position and adds neither height nor spacing.
    auto& skipped = rect(list.gameObject(), "badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {7, 7}, {20, 20});
    skipped.gameObject().addComponent<LayoutElement>().ignoreLayout = true;
    rows[1]->gameObject().setActive(true);
    canvas->layout();
    EXPECT_EQ(list.size().y, 10 + 100 + 5 + 50 + 5 + 80 + 10);
    // Top edges, from the list's top, and widths stretched to the inner width.
    const float top = list.rect().y + list.rect().height;
    // Each top is the one before plus that row's height and the spacing: 10, then 10 + 100 + 5 =
    // 115, then 115 + 50 + 5 = 170.
    const float expectedTops[] = {10, 115, 170};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rect r = rows[i]->rect();
        // A local position is that of the row's pivot, so the rect's own offset is added to reach
        // the top edge.
        const float rowTop = rows[i]->transform().localPosition().y + r.y + r.height;
        EXPECT_NEAR(top - rowTop, expectedTops[i], 1e-3f) << i;
        // 600 less the padding of 10 on both sides.
        EXPECT_NEAR(rows[i]->size().x, 580.f, 1e-3f);
    }
    EXPECT_EQ(skipped.anchoredPosition(), (Vector2{7, 7}));
    // A switched-off row gives up its height and its spacing, leaving 155.
    rows[0]->gameObject().setActive(false);
    canvas->layout();
    EXPECT_EQ(list.size().y, 10 + 50 + 5 + 80 + 10);
}

TEST_F(WidgetsTest, ARowCentresItsChildren) {
    RectTransform& row = rect(root(), "row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    auto& h = row.gameObject().addComponent<HorizontalLayoutGroup>();
    h.spacing = 20;
    h.childAlignment = TextAnchor::MiddleCenter;
    RectTransform& a = rect(row.gameObject(), "a", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    RectTransform& b = rect(row.gameObject(), "b", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 50});
    canvas->layout();
    // 320 wide in all, centred: a spans -160..-60, b spans -40..160.
    EXPECT_NEAR(a.transform().localPosition().x, -110.f, 1e-3f);
    EXPECT_NEAR(b.transform().localPosition().x, 60.f, 1e-3f);
    EXPECT_NEAR(b.transform().localPosition().y, 0.f, 1e-3f);
}

// ---------------------------------------------------------------- fades and tweens

TEST_F(WidgetsTest, CrossFadesCanIgnoreTheTimeScaleAndKeepAlpha) {
    ui::Image& bg = box(root(), "background", {0, 0}, {100, 100});
    ui::Image& other = box(root(), "other", {0, 0}, {100, 100});
    engine->time().setTimeScale(0.f);
    // The third argument picks real time, which runs on at time scale 0. The last one, false,
    // leaves alpha out of the fade, so the 0.25 given here must not show up.
    bg.crossFadeColor({0.2f, 0.4f, 0.6f, 0.25f}, 0.5f, true, false);
    other.crossFadeColor(Color::red(), 0.5f, false);
    frames(15);
    // 15 frames are 0.25 s of the 0.5 s, so red has gone from 1 half way to 0.2.
    EXPECT_NEAR(bg.tint().r, 0.6f, 1e-3f);  // half way from white
    frames(20);
    EXPECT_EQ(bg.tint(), (Color{0.2f, 0.4f, 0.6f, 1.f}));
    // This fade follows game time, which stands still, so it has not begun to show.
    EXPECT_EQ(other.tint(), Color::white());
    EXPECT_EQ(bg.drawnColor(0.5f), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(WidgetsTest, UiTweensMoveSizeAndFadeElements) {
    ui::Image& img = box(root(), "icon", {0, 0}, {100, 100});
    // The group's alpha and the image's own are separate values, so both can be faded at once on
    // one object.
    auto& group = img.gameObject().addComponent<CanvasGroup>();
    Text& label = rect(root(), "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 80}).gameObject().addComponent<Text>();
    label.setText("Level 7");
    tween::fade(group, 0.f, 0.3f);
    tween::anchorPos(img.rectTransform(), {0, 0}, 0.5f);
    tween::size(img.rectTransform(), {2000, 2000}, 0.5f);
    tween::anchorPosX(label.rectTransform(), 300, 0.5f);
    tween::color(label, Color::red(), 0.5f);
    tween::fade(img, 0.5f, 0.5f);
    // 30 frames are exactly 0.5 s, so the longer tweens must land on their targets in the last
    // frame, without rounding left over.
    frames(30);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(img.rectTransform().sizeDelta(), (Vector2{2000, 2000}));
    EXPECT_EQ(label.rectTransform().anchoredPosition(), (Vector2{300, 0}));
    EXPECT_EQ(label.color, Color::red());
    EXPECT_EQ(img.color.a, 0.5f);
    EXPECT_EQ(label.length(), 7u);
    // The earlier tweens have all run out by now, so the label's new fade is the only one left to
    // count.
    destroy(img.gameObject());
    tween::fade(label, 0.f, 1.f);
    frames(2);
    EXPECT_EQ(tween::activeCount(), 1);
}

}  // namespace
