// In a real window (Xvfb in CI), the mouse driven by xdotool: a click arrives as a touch that
// begins and ends where the pointer is and presses the button there; a drag arrives as began,
// moved and ended with the right positions; a double click is two taps, the second counted 2.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

class PointerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
        // SDL's own software renderer: a virtual display has no GPU, and these tests are about input.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        engine = std::make_unique<Engine>();
        WindowOptions o;
        o.vsync = false;
        std::string error;
        rs = RenderSystem::addWindowed(*engine, o, error);
        ASSERT_NE(rs, nullptr) << error;
        GameObject& c = engine->createObject("Canvas");
        canvas = &c.addComponent<ui::Canvas>();
        c.addComponent<ui::GraphicRaycaster>();
        GameObject& b = engine->createObject("Button", &c);
        auto& rt = b.addComponent<ui::RectTransform>();
        rt.setSizeDelta({400.f, 200.f});
        rt.setAnchoredPosition({0.f, -400.f});  // below the middle of the screen
        b.addComponent<ui::Image>();
        b.addComponent<ui::Button>().onClick.addListener([this] { ++clicks; });
        SDL_Window* w = rs->window()->sdlWindow();
        SDL_ShowWindow(w);
        SDL_RaiseWindow(w);
        run(20);
        SDL_GetWindowPosition(w, &winX, &winY);
    }
    void TearDown() override { engine.reset(); }

    // Frames until pred holds (events from the X server take a moment), at most a second or so.
    template <class Pred>
    bool runUntil(Pred pred) {
        for (int i = 0; i < 200; ++i) {
            engine->step(1.0 / 60.0);
            record();
            if (pred()) return true;
            SDL_Delay(5);
        }
        return false;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0 / 60.0);
            record();
            SDL_Delay(2);
        }
    }
    void record() {
        for (const Touch& t : Input::get().touches()) seen.push_back(t);
    }
    bool sawPhase(TouchPhase p) const {
        for (const Touch& t : seen) {
            if (t.phase == p) return true;
        }
        return false;
    }
    const Touch* last(TouchPhase p) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->phase == p) return &*it;
        }
        return nullptr;
    }
    // Window points of a screen point (the default window shows the view 1:1).
    std::string at(Vector2 screen) const {
        const IntRect v = rs->window()->viewRect();
        const int x = winX + v.x + static_cast<int>(screen.x);
        const int y = winY + v.y + (v.h - static_cast<int>(screen.y));
        return std::to_string(x) + " " + std::to_string(y);
    }
    static void xdo(const std::string& args) { ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args; }

    std::unique_ptr<Engine> engine;
    RenderSystem* rs = nullptr;
    ui::Canvas* canvas = nullptr;
    int winX = 0, winY = 0;
    int clicks = 0;
    std::vector<Touch> seen;
};

TEST_F(PointerWindowTest, AClickIsATouchAtThePointerThatPressesTheButton) {
    // The button's centre, in screen pixels: canvas (0, -400) at half scale on a 540 x 960 view.
    const Vector2 target = canvas->canvasToScreen({0.f, -400.f});
    xdo("mousemove --sync " + at(target));
    run(5);
    seen.clear();
    xdo("mousedown 1");
    ASSERT_TRUE(runUntil([&] { return sawPhase(TouchPhase::Began); }));
    const Touch* began = last(TouchPhase::Began);
    EXPECT_NEAR(began->position.x, target.x, 1.5f);
    EXPECT_NEAR(began->position.y, target.y, 1.5f);
    EXPECT_TRUE(began->overUI);
    xdo("mouseup 1");
    ASSERT_TRUE(runUntil([&] { return sawPhase(TouchPhase::Ended); }));
    EXPECT_EQ(clicks, 1);
    run(3);
    EXPECT_EQ(Input::get().touchCount(), 0);
}

TEST_F(PointerWindowTest, ADragArrivesAsBeganMovedAndEndedWithThePositions) {
    const Vector2 from{100.f, 700.f}, to{400.f, 500.f};
    xdo("mousemove --sync " + at(from));
    run(5);
    seen.clear();
    xdo("mousedown 1");
    ASSERT_TRUE(runUntil([&] { return sawPhase(TouchPhase::Began); }));
    for (int i = 1; i <= 5; ++i) {
        const Vector2 p = from + (to - from) * (static_cast<float>(i) / 5.f);
        xdo("mousemove --sync " + at(p));
        run(4);
    }
    ASSERT_TRUE(runUntil([&] { return sawPhase(TouchPhase::Moved); }));
    xdo("mouseup 1");
    ASSERT_TRUE(runUntil([&] { return sawPhase(TouchPhase::Ended); }));
    const Touch* began = last(TouchPhase::Began);
    const Touch* ended = last(TouchPhase::Ended);
    EXPECT_NEAR(began->position.x, from.x, 1.5f);
    EXPECT_NEAR(began->position.y, from.y, 1.5f);
    EXPECT_NEAR(ended->position.x, to.x, 1.5f);
    EXPECT_NEAR(ended->position.y, to.y, 1.5f);
    EXPECT_NEAR(ended->startPosition.y, from.y, 1.5f);
    // Every move went right and down, as the pointer did.
    for (const Touch& t : seen) {
        if (t.phase != TouchPhase::Moved) continue;
        EXPECT_GT(t.deltaPosition.x, 0.f);
        EXPECT_LT(t.deltaPosition.y, 0.f);
    }
    EXPECT_FALSE(began->overUI);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerWindowTest, ADoubleClickIsTwoTapsTheSecondCountedTwo) {
    xdo("mousemove --sync " + at({270.f, 800.f}));
    run(5);
    seen.clear();
    xdo("click --repeat 2 --delay 200 1");
    ASSERT_TRUE(runUntil([&] {
        int ended = 0;
        for (const Touch& t : seen) ended += t.phase == TouchPhase::Ended;
        return ended >= 2;
    }));
    std::vector<int> taps;
    for (const Touch& t : seen) {
        if (t.phase == TouchPhase::Began) taps.push_back(t.tapCount);
    }
    EXPECT_EQ(taps, (std::vector<int>{1, 2}));
}

}  // namespace
