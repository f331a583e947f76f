// When a window's loop may wait for input instead of stepping: only while the frame pacer drew
// nothing, and never past what comes due (a routine's wait, an invoke, a delayed destroy, a
// moving tween or body, a held finger, the heartbeat, a wakeAt); game times count at the current
// time scale. And the wait itself is not counted as a frame's work.
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/AppLoop.h"
#include "engine/render/FramePacer.h"
#include "engine/tween/Tween.h"
#include "engine/physics/PhysicsFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

using eng::FramePacer;

namespace {

struct Holder : eng::Behaviour {
    float value = 0.f;
};

class RestTest : public twtest::PhysicsFixture {
protected:
    RestTest() {
        pacer->setMode(FramePacer::Mode::OnChange);
        holder = &engine->createObject("holder").addComponent<Holder>();
        rest();
    }
    // Frames until the screen rests (the frame after the last drawn one is stepped too).
    void rest() {
        for (int i = 0; i < 10 && (pacer->wantsFrame() || engine->nextDue() <= now()); ++i) frames(1);
    }
    double now() const { return engine->time().unscaledTimeAsDouble(); }

    FramePacer* pacer = &FramePacer::get();
    Holder* holder = nullptr;
};

TEST_F(RestTest, ARestingScreenIsDueAtItsHeartbeatAndWhateverComesDueFirst) {
    // What is due, in seconds after the frame that set it up: kNow for the next frame, kPacer
    // for nothing earlier than the pacer's own heartbeat.
    constexpr double kNow = 0.0, kPacer = -1.0;
    struct Case {
        const char* what;
        float timeScale;
        std::function<void()> setUp;
        double due;
    };
    const Case cases[] = {
        {"nothing", 1.f, [] {}, kPacer},
        {"a routine waiting 0.4 real seconds", 0.f,
         [this] { holder->startCoroutine([]() -> eng::Routine { co_await eng::WaitForSecondsRealtime{0.4f}; }()); }, 0.4},
        {"a routine waiting 0.2 game seconds at half speed", 0.5f,
         [this] { holder->startCoroutine([]() -> eng::Routine { co_await eng::WaitForSeconds{0.2f}; }()); }, 0.4},
        {"a routine waiting game seconds while the game is paused", 0.f,
         [this] { holder->startCoroutine([]() -> eng::Routine { co_await eng::WaitForSeconds{0.2f}; }()); }, kPacer},
        {"a routine resuming every frame", 0.f,
         [this] { holder->startCoroutine([]() -> eng::Routine {
             for (;;) co_await eng::nextFrame();
         }());
         },
         kNow},
        {"a routine polling a condition", 0.f,
         [this] { holder->startCoroutine([]() -> eng::Routine { co_await eng::WaitUntil([] { return false; }); }()); },
         kNow},
        {"a routine waiting for frames of game time while it stands still", 0.f,
         [this] { holder->startCoroutine([]() -> eng::Routine { co_await eng::nextGameFrame(); }()); }, kPacer},
        {"an invoke in 0.3 game seconds", 1.f, [this] { holder->invoke([] {}, 0.3f); }, 0.3},
        {"an invoke while the game is paused", 0.f, [this] { holder->invoke([] {}, 0.3f); }, kPacer},
        {"a destroy in 0.25 game seconds", 1.f,
         [this] { engine->destroy(&engine->createObject("doomed"), 0.25f); }, 0.25},
        {"a tween on real time", 0.f,
         [this] {
             Holder* h = holder;
             eng::tween::to([h] { return h->value; }, [h](float v) { h->value = v; }, 1.f, 5.f).setUnscaled(true);
         },
         kNow},
        {"a tween on game time while the game is paused", 0.f,
         [this] {
             Holder* h = holder;
             eng::tween::to([h] { return h->value; }, [h](float v) { h->value = v; }, 1.f, 5.f);
         },
         kPacer},
        {"a finger held still", 1.f, [] { eng::Input::get().pointerDown(0, {10.f, 10.f}); }, kNow},
        {"a ball in flight", 1.f, [this] { ball({0.f, 0.f}, {5.f, 0.f}); }, kNow},
        {"a ball in flight while the game is paused", 0.f, [this] { ball({0.f, 0.f}, {5.f, 0.f}); }, kPacer},
        {"drawing that changes in 0.3 s", 1.f, [this] { pacer->wakeAt(now() + 0.3); }, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        eng::physics().setGravity({0.f, 0.f});
        pacer = &FramePacer::get();
        pacer->setMode(FramePacer::Mode::OnChange);
        holder = &engine->createObject("holder").addComponent<Holder>();
        engine->time().setTimeScale(c.timeScale);
        rest();
        ASSERT_FALSE(pacer->wantsFrame());
        const double heartbeat = pacer->nextDue();
        ASSERT_GT(heartbeat, now());
        ASSERT_LE(heartbeat, now() + FramePacer::kHeartbeatSeconds);
        const double setUpAt = now();
        c.setUp();
        // The frame that set it up (a routine runs to its first wait, an object starts).
        frames(1);
        frames(1);
        const double due = engine->nextDue();
        if (c.due == kNow) {
            EXPECT_LE(due, now());
        } else if (c.due == kPacer) {
            EXPECT_EQ(due, pacer->nextDue());
            EXPECT_GT(due, now());
        } else {
            EXPECT_NEAR(due, setUpAt + c.due, 1e-6);
        }
    }
}

TEST_F(RestTest, ANewObjectOrADrawnFrameKeepsTheNextFrameDue) {
    ASSERT_GT(engine->nextDue(), now());
    engine->createObject("late").addComponent<Holder>();
    EXPECT_LE(engine->nextDue(), now()) << "its start() comes in the next frame";
    rest();
    ASSERT_GT(engine->nextDue(), now());
    pacer->requestRedraw();
    frames(1);
    ASSERT_TRUE(pacer->wantsFrame());
    EXPECT_LE(engine->nextDue(), now());
    // Hidden, nothing is drawn, and only an event (being shown) ends the rest.
    rest();
    engine->setApplicationPaused(true);
    frames(2);
    EXPECT_EQ(pacer->nextDue(), eng::EngineSystem::kNeverDue);
}

TEST_F(RestTest, TheLoopRestsOnlyWhileNothingIsDrawnAndNoLongerThanTheClocksLongestFrame) {
    using clock = std::chrono::steady_clock;
    const double longest = eng::apploop::restSeconds(*engine, clock::now());
    EXPECT_GT(longest, 0.25);
    EXPECT_LT(longest, eng::Time::kMaximumDeltaTime);
    // Measured from the frame's start: the time already spent is taken off.
    const double later = eng::apploop::restSeconds(*engine, clock::now() - std::chrono::milliseconds(100));
    EXPECT_NEAR(later, longest - 0.1, 0.02);
    EXPECT_EQ(eng::apploop::restSeconds(*engine, clock::now() - std::chrono::seconds(1)), 0.0);
    pacer->wakeAt(now() + 0.05);
    EXPECT_NEAR(eng::apploop::restSeconds(*engine, clock::now()), 0.05, 0.02);
    pacer->requestRedraw();
    frames(1);
    EXPECT_EQ(eng::apploop::restSeconds(*engine, clock::now()), 0.0);
}

TEST_F(RestTest, ARestIsNotCountedAsAFramesWork) {
    twtest::TempDir dir;
    const std::string path = dir.file("frames.txt");
    {
        eng::apploop::FrameClock clock;
        std::string error;
        ASSERT_TRUE(clock.recordFrameStats(path, error)) << error;
        clock.wait(0.0);
        clock.rest(0.12);
        clock.wait(0.0);
    }
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    double first = 0, second = 0;
    int shown = 0;
    in >> first >> shown >> second >> shown;
    EXPECT_LT(second, 60.0) << "the 120 ms rest counted as work";
}

}  // namespace
