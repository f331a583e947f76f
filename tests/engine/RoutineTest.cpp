// Routines: waits under time scales, owner lifetime, nesting, stopping, invokes.
#include "engine/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace eng;

namespace {

class Host : public Behaviour {};

class RoutineTest : public twtest::EngineFixture {
protected:
    Host& host = createObject("host").addComponent<Host>();
};

Routine waitGame(float s, int& done) {
    co_await WaitForSeconds{s};
    ++done;
}
Routine waitReal(float s, int& done) {
    co_await WaitForSecondsRealtime{s};
    ++done;
}
Routine waitFrames(int n, int& done) {
    for (int i = 0; i < n; ++i) co_await nextFrame();
    ++done;
}
Routine waitGameFrames(int n, int& done) {
    for (int i = 0; i < n; ++i) co_await nextGameFrame();
    ++done;
}

struct ScaleCase {
    float scale;
    int framesForGameSecond;  // -1: never within the test
    int framesForTenGameFrames;
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, GameWaitsStretchRealAndFrameWaitsDoNot) {
    const auto c = GetParam();
    engine->time().setTimeScale(c.scale);
    int game = 0, real = 0, fr = 0, gameFr = 0;
    host.startCoroutine(waitGame(1.f, game));
    host.startCoroutine(waitReal(1.f, real));
    host.startCoroutine(waitFrames(10, fr));
    host.startCoroutine(waitGameFrames(10, gameFr));
    int gameAt = -1, realAt = -1, frameAt = -1, gameFrameAt = -1;
    for (int f = 1; f <= 150; ++f) {
        frames(1);
        if (game && gameAt < 0) gameAt = f;
        if (real && realAt < 0) realAt = f;
        if (fr && frameAt < 0) frameAt = f;
        if (gameFr && gameFrameAt < 0) gameFrameAt = f;
    }
    EXPECT_EQ(frameAt, 10);
    EXPECT_EQ(realAt, 60);
    EXPECT_EQ(gameAt, c.framesForGameSecond);
    // Frames of game time: as many as frames while time runs at all, none while it stands.
    EXPECT_EQ(gameFrameAt, c.framesForTenGameFrames);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1.f, 60, 10}, ScaleCase{0.5f, 120, 10}, ScaleCase{0.f, -1, -1}),
                         [](const auto& info) { return "scale" + std::to_string(static_cast<int>(info.param.scale * 100)); });

Routine forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await nextFrame();
    }
}

TEST_F(RoutineTest, RoutineDiesWithItsOwnerDestroyedOrSwitchedOff) {
    int a = 0, b = 0;
    auto& other = createObject("other").addComponent<Host>();
    Coroutine ca = host.startCoroutine(forever(a));
    Coroutine cb = other.startCoroutine(forever(b));
    frames(3);
    EXPECT_EQ(a, 4);
    host.gameObject().setActive(false);
    EXPECT_FALSE(ca.running());
    destroy(other.gameObject());
    frames(1);
    EXPECT_FALSE(cb.running());
    frames(5);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(engine->routines().count(), 0);
    // An inactive object cannot start routines.
    EXPECT_FALSE(host.startCoroutine(forever(a)).running());
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsRoutinesRunning) {
    int a = 0;
    host.startCoroutine(forever(a));
    host.setEnabled(false);
    frames(2);
    EXPECT_EQ(a, 3);
}

Routine child(std::vector<int>& log) {
    log.push_back(1);
    co_await WaitForSeconds{0.1f};
    log.push_back(2);
}
Routine parent(std::vector<int>& log) {
    log.push_back(0);
    co_await child(log);
    log.push_back(3);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    std::vector<int> log;
    Coroutine p = host.startCoroutine(parent(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    frames(7);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(p.running());
}

Routine waitHandle(Coroutine c, bool& resumed) {
    co_await c;
    resumed = true;
}

TEST_F(RoutineTest, StoppedRoutineReleasesItsWaiter) {
    int ticks = 0;
    bool resumed = false;
    Coroutine loop = host.startCoroutine(forever(ticks));
    host.startCoroutine(waitHandle(loop, resumed));
    frames(2);
    EXPECT_FALSE(resumed);
    host.stopCoroutine(loop);
    EXPECT_TRUE(resumed);
}

Routine awaitsNested(int& ticks) { co_await forever(ticks); }
Routine awaitsHandle(Coroutine c) { co_await c; }

// A nested routine (co_await on a Routine) is part of the routine awaiting it and stops with it;
// a routine it merely waits for through a handle runs on.
TEST_F(RoutineTest, StoppingAWaiterStopsItsNestedRoutineButNotOneItWaitsFor) {
    int nested = 0, other = 0;
    Coroutine outer = host.startCoroutine(awaitsNested(nested));
    Coroutine loop = host.startCoroutine(forever(other));
    Coroutine watcher = host.startCoroutine(awaitsHandle(loop));
    frames(2);
    EXPECT_EQ(nested, 3);
    host.stopCoroutine(outer);
    host.stopCoroutine(watcher);
    frames(2);
    EXPECT_EQ(nested, 3);
    EXPECT_EQ(other, 5);
    EXPECT_TRUE(loop.running());
    EXPECT_EQ(engine->routines().count(), 1);
}

Routine until(bool& flag, bool& done) {
    co_await WaitUntil{[&] { return flag; }};
    done = true;
}

TEST_F(RoutineTest, WaitUntilConditionAndSelfStop) {
    bool flag = false, done = false;
    host.startCoroutine(until(flag, done));
    frames(3);
    EXPECT_FALSE(done);
    flag = true;
    frames(1);
    EXPECT_TRUE(done);
}

struct StartsMany {
    Host& host;
    int ticks = 0;
    int asked = 0;
    bool done = false;
};

// Its condition starts many routines the second time it is asked (the first time the scheduler
// asks). One pointer captured, so the condition sits inside its std::function.
Routine untilStartingMany(StartsMany& m) {
    co_await WaitUntil{[p = &m] {
        if (p->asked++ == 1) {
            for (int i = 0; i < 200; ++i) p->host.startCoroutine(forever(p->ticks));
        }
        return p->asked > 1;
    }};
    m.done = true;
}

TEST_F(RoutineTest, AConditionMayStartManyRoutines) {
    // The condition runs while the scheduler walks its routines; what it starts must not move
    // the routine (and the condition) being asked.
    StartsMany m{host};
    host.startCoroutine(untilStartingMany(m));
    frames(1);
    EXPECT_TRUE(m.done);
    EXPECT_EQ(m.ticks, 200);
}

// Conditions that capture more than a std::function holds inline live on the heap.
Routine untilBig(const bool& flag, const int& a, const int& b, bool& done) {
    co_await WaitUntil{[&flag, &a, &b] { return flag && a == b; }};
    done = true;
}
Routine whileBig(const bool& flag, const int& a, const int& b, bool& done) {
    co_await WaitWhile{[&flag, &a, &b] { return !flag || a != b; }};
    done = true;
}

TEST_F(RoutineTest, LargeConditionsAreKeptAndFreedOnce) {
    bool flag = false, untilDone = false, whileDone = false;
    const int a = 1, b = 1;
    host.startCoroutine(untilBig(flag, a, b, untilDone));
    host.startCoroutine(whileBig(flag, a, b, whileDone));
    frames(2);
    EXPECT_FALSE(untilDone);
    EXPECT_FALSE(whileDone);
    flag = true;
    frames(1);
    EXPECT_TRUE(untilDone);
    EXPECT_TRUE(whileDone);
    EXPECT_EQ(engine->routines().count(), 0);
}

class StopsItself : public Behaviour {
public:
    int after = 0;
    Coroutine me;
    Routine run() {
        co_await nextFrame();
        stopCoroutine(me);
        ++after;  // still runs up to the next wait
        co_await nextFrame();
        ++after;
    }
};

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    auto& s = createObject("s").addComponent<StopsItself>();
    s.me = s.startCoroutine(s.run());
    frames(3);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(engine->routines().count(), 0);
}

Routine everyZeroWait(int& ticks) {
    for (;;) {
        co_await WaitForSeconds{0.f};
        ++ticks;
    }
}

// Restarting a routine (stop, then start again in the same frame) is common; the new routine
// must run once per frame however often that happens.
TEST_F(RoutineTest, RestartedRoutineResumesOncePerFrame) {
    int ticks = 0;
    Coroutine c = host.startCoroutine(everyZeroWait(ticks));
    for (int i = 0; i < 5; ++i) {
        host.stopCoroutine(c);
        c = host.startCoroutine(everyZeroWait(ticks));
    }
    frames(1);
    EXPECT_EQ(ticks, 1);
    host.stopCoroutine(c);
    c = host.startCoroutine(everyZeroWait(ticks));
    frames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(engine->routines().count(), 1);
}

Routine parentFlag(bool& after, int& childTicks) {
    co_await forever(childTicks);
    after = true;
}

// A routine waiting on a child must not run on when their owner is switched off or destroyed,
// whichever of the two the scheduler happens to stop first.
class RoutineOwnerGoneTest : public RoutineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoutineOwnerGoneTest, DoesNotResumeAWaitingParent) {
    const bool destroyOwner = GetParam();
    // Free two slots so that the child lands in a slot below its parent's.
    int spare = 0;
    Coroutine a = host.startCoroutine(forever(spare));
    Coroutine b = host.startCoroutine(forever(spare));
    host.stopCoroutine(a);
    host.stopCoroutine(b);
    frames(1);
    bool after = false;
    int childTicks = 0;
    host.startCoroutine(parentFlag(after, childTicks));
    frames(2);
    EXPECT_EQ(childTicks, 3);
    if (destroyOwner) {
        destroyImmediate(host.gameObject());
    } else {
        host.gameObject().setActive(false);
    }
    EXPECT_FALSE(after);
    frames(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(engine->routines().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Owner, RoutineOwnerGoneTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "destroyed" : "switchedOff"; });

TEST_F(RoutineTest, InvokeRunsAfterDelayEvenWhenSwitchedOffButNotAfterDestroy) {
    int calls = 0;
    host.invoke([&] { ++calls; }, 0.1f);
    host.gameObject().setActive(false);
    frames(5);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);

    auto& other = createObject("o").addComponent<Host>();
    other.invoke([&] { ++calls; }, 0.05f);
    EXPECT_TRUE(other.isInvoking());
    destroy(other.gameObject());
    frames(10);
    EXPECT_EQ(calls, 1);
}

TEST(RoutineFramesTest, RoutinesOutliveTheirEngineOrComeFromNoneAndFreeCleanly) {
    // Frames come from the engine's recycled memory; a routine made but never started may be
    // dropped after its engine is gone, and one made with no engine at all is the heap's.
    int done = 0;
    std::optional<Routine> kept;
    {
        Engine e;
        auto& h = e.createObject("host").addComponent<Host>();
        // Many lives of the same frames, each resuming as it should.
        for (int i = 0; i < 50; ++i) {
            h.startCoroutine(waitFrames(1, done));
            e.step(1.0 / 60.0);
        }
        kept.emplace(waitFrames(1, done));
    }
    EXPECT_EQ(done, 50);
    kept.reset();
    Routine orphan = waitFrames(1, done);
    EXPECT_TRUE(static_cast<bool>(orphan));
}

}  // namespace
