// When a window frame is drawn: always in Continuous mode; in OnChange mode only while something
// may change on screen, plus a heartbeat; never while the application is hidden.
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/FramePacer.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using eng::FramePacer;

namespace {

struct Holder : eng::Behaviour {
    float value = 0.f;
};

class FramePacerTest : public twtest::EngineFixture {
protected:
    FramePacer& pacer = FramePacer::get();
    // How many of the next n frames are drawn.
    int drawnOf(int n) {
        int drawn = 0;
        for (int i = 0; i < n; ++i) {
            frames(1);
            drawn += pacer.wantsFrame();
        }
        return drawn;
    }
};

TEST_F(FramePacerTest, ContinuousDrawsEveryFrameAndOnChangeOnlyWhatChanges) {
    EXPECT_EQ(drawnOf(10), 10);
    pacer.setMode(FramePacer::Mode::OnChange);
    EXPECT_EQ(drawnOf(2), 2);  // the change of mode itself
    EXPECT_EQ(drawnOf(30), 0);
    pacer.requestRedraw();
    EXPECT_EQ(drawnOf(5), 2);
    pacer.keepAwake(0.25f);
    EXPECT_NEAR(drawnOf(30), 15, 1);
    // The heartbeat: once a second even when nothing moves.
    EXPECT_EQ(drawnOf(120), 2);
}

TEST_F(FramePacerTest, TouchesTweensAndRoutinesKeepDrawing) {
    pacer.setMode(FramePacer::Mode::OnChange);
    drawnOf(5);
    eng::Input::get().pointerDown(0, {10.f, 10.f});
    EXPECT_EQ(drawnOf(10), 10);
    eng::Input::get().pointerUp(0, {10.f, 10.f});
    drawnOf(5);
    EXPECT_EQ(drawnOf(10), 0);

    auto& h = engine->createObject("tweened").addComponent<Holder>();
    eng::tween::to([&h] { return h.value; }, [&h](float v) { h.value = v; }, 1.f, 0.2f);
    EXPECT_GE(drawnOf(10), 10);
    drawnOf(20);
    EXPECT_EQ(drawnOf(10), 0);
}

// A paused match: tweens and routines on game time stand still at time scale 0, and so does the
// screen; one on real time still moves it. In Continuous mode the still test rests it the same way.
TEST_F(FramePacerTest, WaitingRoutinesAndFrozenTweensDrawNothing) {
    auto& h = engine->createObject("tweened").addComponent<Holder>();
    eng::tween::to([&h] { return h.value; }, [&h](float v) { h.value = v; }, 1.f, 5.f);
    h.startCoroutine([]() -> eng::Routine { co_await eng::WaitForSecondsRealtime{100.f}; }());
    bool paused = true;
    pacer.setStillTest([&paused] { return paused; });
    engine->time().setTimeScale(0.f);
    drawnOf(5);
    EXPECT_EQ(drawnOf(60), 1) << "only the heartbeat";
    h.startCoroutine([]() -> eng::Routine {
        for (int i = 0; i < 10; ++i) co_await eng::WaitForSecondsRealtime{0.f};
    }());
    EXPECT_GE(drawnOf(12), 10);
    paused = false;
    EXPECT_EQ(drawnOf(10), 10);
    engine->time().setTimeScale(1.f);
    pacer.setStillTest(nullptr);
}

TEST_F(FramePacerTest, NothingIsDrawnWhileHidden) {
    engine->setApplicationPaused(true);
    EXPECT_FALSE(FramePacer::frameWanted());
    EXPECT_EQ(drawnOf(10), 0);
    engine->setApplicationPaused(false);
    EXPECT_EQ(drawnOf(3), 3);
}

}  // namespace
