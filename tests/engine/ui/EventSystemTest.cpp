// The pointer event system: taps reach the topmost element and click buttons; canvas groups and
// switched-off canvases let touches through or block them; a touch no UI takes reaches a collider
// in the world; dragging a button inside a scroll view scrolls instead of clicking.
#include "UiFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using namespace eng::ui;

namespace {

class EventSystemTest : public twtest::UiFixture {
protected:
    Button& button(GameObject& parent, const char* name, Vector2 pos, Vector2 size, std::vector<std::string>& log) {
        ui::Image& img = box(parent, name, pos, size);
        auto& b = img.gameObject().addComponent<Button>();
        b.onClick.addListener([&log, name] { log.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ATapClicksTheButtonUnderItOnceAndATapBesideItDoesNot) {
    button(root(), "play", {0, 0}, {300, 120}, clicks);
    tap({100, 40});
    tap({200, 40});  // outside
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(EventSystemTest, SlidingOffBeforeLiftingIsNoClickAndThePressedLookShowsWhileHeld) {
    Button& b = button(root(), "play", {0, 0}, {300, 120}, clicks);
    input().pointerDown(0, screenOf({0, 0}));
    frames(12);
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.gameObject().getComponent<ui::Image>()->tint(), b.colors.pressed);
    input().pointerMove(0, screenOf({0, 300}));
    frames(1);
    input().pointerUp(0, screenOf({0, 300}));
    frames(12);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(b.gameObject().getComponent<ui::Image>()->tint(), b.colors.normal);
}

TEST_F(EventSystemTest, TheLastDrawnElementTakesTheTouchAndClickersBubbleUp) {
    button(root(), "back", {0, 0}, {400, 400}, clicks);
    Button& front = button(root(), "front", {0, 0}, {200, 200}, clicks);
    // A label on the front button catches the touch for its button.
    ui::Image& label = box(front.gameObject(), "label", {0, 0}, {100, 50});
    tap({0, 0});
    tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
    EXPECT_EQ(EventSystem::get().raycast(screenOf({0, 0})), &label.gameObject());
}

TEST_F(EventSystemTest, CanvasGroupsGateTouchesAndUse) {
    Button& b = button(root(), "buy", {0, 0}, {300, 120}, clicks);
    auto& group = b.gameObject().addComponent<CanvasGroup>();
    group.interactable = false;
    frames(10);
    tap({0, 0});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(b.isInteractable());
    EXPECT_EQ(b.gameObject().getComponent<ui::Image>()->tint(), b.colors.disabled);

    group.interactable = true;
    // A veil in front that does not block lets the touch through; one that blocks stops it.
    ui::Image& veil = box(root(), "veil", {0, 0}, {1000, 1000});
    auto& veilGroup = veil.gameObject().addComponent<CanvasGroup>();
    veilGroup.blocksRaycasts = false;
    tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"buy"}));
    veilGroup.blocksRaycasts = true;
    tap({0, 0});
    EXPECT_EQ(clicks.size(), 1u);
    b.setInteractable(false);
    veil.gameObject().setActive(false);
    tap({0, 0});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, TheHighestCanvasWinsAndACanvasWithItsInputOffLetsTouchesThrough) {
    Canvas& dialogue = makeCanvas("Dialogue", 10);
    button(dialogue.gameObject(), "continue", {0, 0}, {300, 120}, clicks);
    button(root(), "under", {0, 0}, {300, 120}, clicks);
    tap({0, 0});
    dialogue.setInputEnabled(false);
    tap({0, 0});
    dialogue.setInputEnabled(true);
    tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"continue", "under", "continue"}));
}

TEST_F(EventSystemTest, TouchesOnTheUiAreMarkedAndOthersReachTheWorld) {
    struct Pressed : Behaviour {
        int downs = 0, ups = 0, clicks = 0;
        Vector3 at;
        void onPointerDown(const PointerEventData& e) override {
            ++downs;
            at = e.worldPosition;
        }
        void onPointerUp(const PointerEventData&) override { ++ups; }
        void onPointerClick(const PointerEventData&) override { ++clicks; }
    };
    GameObject& camObj = createObject("camera");
    camObj.addComponent<Camera>().orthographicSize = 10.f;
    GameObject& block = createObject("block");
    block.transform().setPosition({2.f, 3.f, 0.f});
    block.addComponent<BoxCollider2D>();
    Physics2D::get();
    auto& pressed = block.addComponent<Pressed>();
    button(root(), "pause", {0, 800}, {200, 200}, clicks);

    // The block sits at world (2, 3): at 96 screen pixels per unit (960 / 20), screen (462, 768).
    const Vector2 onBlock{270.f + 2.f * 48.f, 480.f + 3.f * 48.f};
    input().pointerDown(0, onBlock);
    frames(1);
    EXPECT_FALSE(input().getTouch(0).overUI);
    EXPECT_EQ(pressed.downs, 1);
    EXPECT_NEAR(pressed.at.x, 2.f, 0.05f);
    input().pointerUp(0, onBlock);
    frames(1);
    EXPECT_EQ(pressed.ups, 1);
    EXPECT_EQ(pressed.clicks, 1);

    // The pause button over the field takes its touch first.
    input().pointerDown(1, screenOf({0, 800}));
    frames(1);
    EXPECT_TRUE(input().getTouch(0).overUI);
    EXPECT_TRUE(EventSystem::get().isPointerOverUI(input().getTouch(0).fingerId));
    input().pointerUp(1, screenOf({0, 800}));
    frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(pressed.downs, 1);
}

TEST_F(EventSystemTest, DraggingAButtonInsideAScrollViewScrollsInsteadOfClicking) {
    RectTransform& view = rect(root(), "view", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400});
    view.gameObject().addComponent<ui::Image>();
    view.gameObject().addComponent<RectMask>();
    auto& scroll = view.gameObject().addComponent<ScrollRect>();
    scroll.vertical = false;
    RectTransform& content = rect(view.gameObject(), "content", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {-0, 0}, {2400, 400});
    content.setAnchor({0.f, 0.5f});
    content.setAnchoredPosition({0, 0});
    scroll.content = Ref<RectTransform>(content);
    // Content starts at the view's left edge, so this button sits at the view's centre.
    Button& level = button(content.gameObject(), "level", {-800, 0}, {300, 300}, clicks);
    canvas->layout();
    const Vector2 centre = canvas->screenToCanvas(level.gameObject().getComponent<RectTransform>()->screenCenter());
    EXPECT_NEAR(centre.x, 0.f, 1e-3f);
    tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"level"}));
    drag(centre, centre + Vector2{-200, 0}, 10);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_LT(content.anchoredPosition().x, -150.f);
    // Content held inside the view: no scrolling past its right end either.
    drag({350, 0}, {-1350, 0}, 10);
    frames(120);
    EXPECT_NEAR(content.anchoredPosition().x, -1600.f, 1.f);
}

}  // namespace
