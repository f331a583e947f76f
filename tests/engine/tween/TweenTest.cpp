// Value animation: easing values, timing, loops, kill and complete, time scale, lifetime with the
// animated object, awaiting completion in a routine.
#include "engine/Engine.h"
#include "engine/tween/Punch.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Runs single tweens, and a few sequences, for counted frames of 1/60 s and compares the animated
// value, the callback counts and the handle's state with figures worked out by hand. Tables of
// cases cover easing curves, loops and punch shapes, while the other tests change the course of a
// running tween: pause, kill, complete, restart, or deletion of the animated object. A tween
// advances when the engine steps, so a value set before the first frame is the one it starts from.
// The empty behaviour here gives the last test a component on which to start a routine.
class Host : public Behaviour {};

class TweenTest : public twtest::EngineFixture {
protected:
    GameObject& obj = createObject("obj");
    float value = 0.f;
    // Animates the fixture's value with the default ease. The start is whatever value holds when
    // the tween begins, so tests set it beforehand.
    Tween valueTo(float end, float duration) {
        return tween::to([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

// ---------------------------------------------------------------- easing curves

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MatchesTheCurve) {
    const auto c = GetParam();
    EXPECT_NEAR(ease::evaluate(c.ease, c.t), c.expected, 1e-4f) << ease::name(c.ease) << " at " << c.t;
}

// The bounce figures follow from one another: OutBounce at 0.5 is 0.765625, InBounce is its
// mirror, 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that, 0.1171875. OutBack
// goes past 1 on its way, so results between the ends are not limited to 0..1.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValueTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InSine, 0.5f, 0.2928932f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      // The in-out bounce the skill icons pop with: a small hop early, overshoot-free.
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}, EaseCase{Ease::InOutBounce, 0.5f, 0.5f},
                      EaseCase{Ease::InOutBounce, 0.75f, 0.8828125f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f}));

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < ease::kCount; ++i) {
        // Every number below kCount is taken as a curve, so a new one is covered as long as the
        // enumerators run from 0 without gaps.
        const Ease e = static_cast<Ease>(i);
        // Compared exactly, since some formulas miss their ends by a little: 2^(10(t - 1)) gives
        // about 0.001 at 0. Times outside 0..1 must give the nearer end.
        EXPECT_EQ(ease::evaluate(e, 0.f), 0.f) << ease::name(e);
        EXPECT_EQ(ease::evaluate(e, 1.f), 1.f) << ease::name(e);
        EXPECT_EQ(ease::evaluate(e, -0.5f), 0.f) << ease::name(e);
        EXPECT_EQ(ease::evaluate(e, 1.5f), 1.f) << ease::name(e);
    }
}

// ---------------------------------------------------------------- single tweens

struct TimedCase {
    Ease ease;
    int frame;  // frames of 1/60 s after creation
    // For a value going from 10 to 20: OutQuad at half time is 0.75, hence 17.5.
    float expected;
};

class TweenAtTimeTest : public TweenTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TweenAtTimeTest, ValueFollowsTheEasingOfElapsedTime) {
    const auto c = GetParam();
    value = 10.f;
    // The returned handle is dropped and the tween still runs, so nobody has to hold on to it.
    valueTo(20.f, 1.f).setEase(c.ease);
    frames(c.frame);
    EXPECT_NEAR(value, c.expected, 1e-3f);
}

// Frame 90 lies half a second past the end and checks that a finished tween leaves its target in
// place.
INSTANTIATE_TEST_SUITE_P(Frames, TweenAtTimeTest,
                         ::testing::Values(TimedCase{Ease::OutQuad, 30, 17.5f}, TimedCase{Ease::Linear, 15, 12.5f},
                                           TimedCase{Ease::InQuad, 30, 12.5f}, TimedCase{Ease::InOutBounce, 45, 18.828125f},
                                           TimedCase{Ease::OutQuad, 60, 20.f}, TimedCase{Ease::OutQuad, 90, 20.f},
                                           TimedCase{Ease::OutElastic, 60, 20.f}));

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    value = 0.f;
    valueTo(1.f, 1.f);
    frames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would be at 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, EndsExactlyOnTargetAndCompletesInTheFrameItsDurationEnds) {
    // Neither 0.1 nor 0.3 is exact in binary, so interpolating to the end could round beside the
    // target; the exact comparison below needs the end value itself.
    value = 0.1f;
    int completed = 0;
    Tween t = valueTo(0.3f, 0.2f).onComplete([&] { ++completed; });
    frames(11);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.isPlaying());
    frames(1);  // 12 frames of 1/60 s make 0.2 s despite float steps
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 0.3f);
    EXPECT_FALSE(t.isActive());
    // Further frames must not report the completion a second time.
    frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
    value = 0.f;
    valueTo(10.f, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
    frames(15);
    EXPECT_EQ(value, 0.f);
    value = 5.f;  // changed during the delay: the tween starts from here
    // The delay takes 30 of the 45 frames, which leaves 0.25 s of the 0.5 s tween: half way from 5
    // to 10 is 7.5. A start read at creation would give 5.
    frames(15 + 15);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    obj.transform().setLocalPosition({1.f, 2.f, 0.f});
    // The vector is added to the start, so (1, 2) ends at (4, 2); as an absolute target it would
    // end at (3, 0).
    tween::localMove(obj, {3.f, 0.f, 0.f}, 0.5f).setRelative();
    frames(30);
    EXPECT_EQ(obj.transform().localPosition(), (Vector3{4.f, 2.f, 0.f}));

    value = 8.f;
    // With from, the tween runs from 2 to the value found at the start, 8, and the end of 0 passed
    // to valueTo plays no part. The first frame covers 6/60 of the way.
    valueTo(0.f, 1.f).from(2.f).setEase(Ease::Linear);
    frames(1);
    EXPECT_NEAR(value, 2.f + 6.f / 60.f, 1e-3f);
    frames(59);
    EXPECT_EQ(value, 8.f);
}

// ---------------------------------------------------------------- loops

struct LoopCase {
    // The number of cycles in all, not of repeats after the first; -1 goes on without end.
    int loops;
    LoopType type;
    int frame;
    float expected;
    // Whether the tween has finished, and so is no longer active, by that frame.
    bool complete;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, CyclesRestartOrMirror) {
    const auto c = GetParam();
    value = 0.f;
    int steps = 0;
    Tween t = valueTo(1.f, 0.5f).setEase(Ease::Linear).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; });
    frames(c.frame);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(!t.isActive(), c.complete);
    // An endless loop has no total to compare with. For the finished ones the count shows that the
    // last cycle reports a step as well.
    if (c.loops > 0 && c.complete) {
        EXPECT_EQ(steps, c.loops);
    }
}

// A cycle is 30 frames. At frame 51 a yoyo is 21 frames into its way back, so the value is 1 -
// 21/30 = 0.3.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{3, LoopType::Restart, 45, 0.5f, false},   // second cycle, half way
                      LoopCase{3, LoopType::Restart, 90, 1.f, true},     // all three cycles done
                      LoopCase{2, LoopType::Yoyo, 45, 0.5f, false},      // coming back
                      LoopCase{2, LoopType::Yoyo, 51, 0.3f, false},
                      LoopCase{2, LoopType::Yoyo, 60, 0.f, true},        // even yoyo ends at the start
                      LoopCase{3, LoopType::Yoyo, 90, 1.f, true},
                      LoopCase{-1, LoopType::Restart, 600 + 15, 0.5f, false},  // endless keeps going
                      LoopCase{-1, LoopType::Yoyo, 630 + 15, 0.5f, false}));

TEST_F(TweenTest, CompleteOnAnEndlessLoopFinishesTheCycleUnderWay) {
    value = 0.f;
    int completed = 0;
    Tween t = valueTo(1.f, 1.f).setLoops(-1, LoopType::Yoyo).setEase(Ease::Linear).onComplete([&] { ++completed; });
    frames(90);  // half way back in the second cycle
    // An endless loop has no last cycle to jump to, so the present one is finished: it runs
    // backwards and ends at 0, not at 1.
    t.complete();
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
}

// ---------------------------------------------------------------- kill and complete

TEST_F(TweenTest, KillMidwayFreezesTheValueAndSkipsCompletion) {
    value = 0.f;
    int completed = 0, killed = 0;
    Tween t = valueTo(1.f, 1.f).setEase(Ease::Linear).onComplete([&] { ++completed; }).onKill([&] { ++killed; });
    frames(30);
    t.kill();
    const float frozen = value;
    // Long enough for the tween to have ended, had it gone on.
    frames(60);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    t.kill();  // a stale handle is harmless
    // Setters on a dead handle are accepted and do nothing: the new callback is not run.
    t.setDelay(3.f).onComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    value = 0.f;
    int completed = 0;
    Tween t = valueTo(4.f, 1.f).setLoops(3).onComplete([&] { ++completed; });
    frames(10);
    // Called in the first of three cycles, it skips the rest and still reports one completion.
    t.kill(true);
    EXPECT_EQ(value, 4.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, PauseHoldsAndAutoKillOffKeepsACompletedTweenForRestart) {
    value = 0.f;
    // Without this a completed tween is dropped, as in the tests above, and there would be nothing
    // left to restart.
    Tween t = valueTo(1.f, 0.5f).setEase(Ease::Linear).setAutoKill(false);
    frames(15);
    t.pause();
    // Paused frames do not count: 15 before and 15 after the pause make up the 0.5 s.
    frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    frames(15);
    EXPECT_EQ(value, 1.f);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isComplete());
    t.restart();
    // The start value is back at once, before another frame, and it is the one remembered from the
    // first run, not the 1 that value held just now.
    EXPECT_EQ(value, 0.f);
    frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, KillingItselfFromItsOwnCallbackIsSafe) {
    value = 0.f;
    // Declared before the tween is made because the callback refers to it. The callback first runs
    // in a later frame, when the assignment has been done.
    Tween t;
    int updates = 0;
    t = valueTo(1.f, 1.f).onUpdate([&] {
        if (++updates == 3) t.kill();
    });
    frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(t.isActive());
}

// ---------------------------------------------------------------- time

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesStop) {
    engine->time().setTimeScale(0.f);
    float scaled = 0.f, unscaled = 0.f;
    tween::to([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 0.5f);
    Tween u = tween::to([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 0.5f).setUnscaled();
    frames(30);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(unscaled, 1.f);
    EXPECT_FALSE(u.isActive());
    // At half speed 30 frames are 0.25 s of game time, half the scaled tween's duration, where
    // OutQuad gives 0.75. The frames at scale zero added nothing.
    engine->time().setTimeScale(0.5f);
    frames(30);
    EXPECT_NEAR(scaled, 0.75f, 1e-3f);  // a quarter second of game time
}

TEST_F(TweenTest, DelayedCallWaitsGameOrRealTime) {
    engine->time().setTimeScale(0.f);
    int game = 0, real = 0;
    tween::delayedCall(0.25f, [&] { ++game; });
    // The last argument makes the call wait in real time, so it fires after 15 frames although
    // game time stands still.
    tween::delayedCall(0.25f, [&] { ++real; }, true);
    frames(15);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine->time().setTimeScale(1.f);
    frames(15);
    EXPECT_EQ(game, 1);
}

// ---------------------------------------------------------------- lifetime

TEST_F(TweenTest, TweensDieWithTheirObject) {
    GameObject& other = createObject("other");
    int killed = 0, completed = 0;
    Tween a = tween::scale(obj, 2.f, 1.f).onKill([&] { ++killed; }).onComplete([&] { ++completed; });
    Tween b = tween::punchRotation(other, 30.f, 1.f);
    Sequence s = tween::sequence();
    // The sequence is not linked to obj by hand; it has to end because its items animate obj.
    s.append(tween::localMoveX(obj, 3.f, 0.5f)).appendCallback([&] { ++completed; }).append(tween::rotate(obj, 90.f, 0.5f));
    frames(10);
    EXPECT_TRUE(tween::isTweening(obj));
    destroy(obj);
    // The first frame deletes the object, and the animation step of the next one ends its tweens.
    frames(2);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(s.isActive());
    EXPECT_TRUE(b.isActive());
    EXPECT_EQ(killed, 1);
    // Runs past every duration above, so a completion that was merely late would show up.
    frames(60);
    EXPECT_EQ(completed, 0);  // neither the tween nor the timeline's callback ran on a dead object
}

// Between the end of the frame that deleted an object and the next animation step, its tweens
// still exist; completing, killing-with-complete or restarting one then must act as a kill and
// never write into the object or run its completion.
TEST_F(TweenTest, CompletingATweenWhoseObjectIsGoneOnlyKillsIt) {
    enum class Op { Complete, KillComplete, Restart };
    // Each round makes its own object and tweens, since the operation before has used up the last
    // ones.
    for (const Op op : {Op::Complete, Op::KillComplete, Op::Restart}) {
        SCOPED_TRACE(static_cast<int>(op));
        GameObject& other = createObject("other");
        int writes = 0, completed = 0, killed = 0;
        // The setter counts its calls and touches no object, so a write after the deletion can be
        // seen without harm.
        Tween t = tween::to([] { return 0.f; }, [&](float) { ++writes; }, 1.f, 1.f)
                      .setLink(other)
                      .onComplete([&] { ++completed; })
                      .onKill([&] { ++killed; });
        Sequence s = tween::sequence();
        s.append(tween::scale(other, 2.f, 1.f)).appendCallback([&] { ++completed; }).setLink(other);
        frames(3);
        destroy(other);
        // Exactly one frame: it deletes the object but leaves the tweens in place for the
        // operation to meet. After a second one they would already be gone.
        frames(1);
        const int before = writes;
        switch (op) {
            case Op::Complete: t.complete(); s.complete(); break;
            case Op::KillComplete: t.kill(true); s.kill(true); break;
            case Op::Restart: t.restart(); s.restart(); break;
        }
        EXPECT_EQ(writes, before);
        EXPECT_EQ(completed, 0);
        // The operation itself must report the kill, since no frame runs after it.
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(t.isActive());
        EXPECT_FALSE(s.isActive());
    }
}

TEST_F(TweenTest, KillByTargetKillsOnlyThatObjectsTweens) {
    GameObject& other = createObject("other");
    tween::scale(obj, 2.f, 1.f);
    tween::rotate(obj, 45.f, 1.f);
    Tween keep = tween::scale(other, 2.f, 1.f);
    // The result is the number of tweens killed: the scale and the rotation of obj, not the scale
    // of other.
    EXPECT_EQ(tween::kill(obj), 2);
    EXPECT_FALSE(tween::isTweening(obj));
    EXPECT_TRUE(keep.isActive());
}

// ---------------------------------------------------------------- punches

struct PunchCase {
    float duration, vibrato, elasticity;
    // Expected from duration times vibrato, as a whole number and at least one: 0.15 * 10 = 1.5
    // gives 2, and 0.05 * 1 gives 1.
    int swings;
};

class PunchShapeTest : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchShapeTest, GoesOutFirstFadesAndReturnsToTheStart) {
    const auto c = GetParam();
    EXPECT_EQ(tween::punchSwings(c.duration, c.vibrato), c.swings);
    EXPECT_EQ(tween::punchShape(0.f, c.duration, c.vibrato, c.elasticity), 0.f);
    EXPECT_EQ(tween::punchShape(1.f, c.duration, c.vibrato, c.elasticity), 0.f);
    // The first swing reaches the full punch.
    EXPECT_NEAR(tween::punchShape(1.f / (c.swings + 1), c.duration, c.vibrato, c.elasticity), 1.f, 1e-5f);
    float lowest = 0.f, highest = 0.f;
    // Samples the whole curve to find its extremes: no higher than the full punch, and no lower
    // than elasticity times the punch on the other side.
    for (int i = 0; i <= 1000; ++i) {
        const float k = tween::punchShape(i / 1000.f, c.duration, c.vibrato, c.elasticity);
        lowest = std::min(lowest, k);
        highest = std::max(highest, k);
    }
    EXPECT_LE(highest, 1.f + 1e-5f);
    EXPECT_GE(lowest, -c.elasticity - 1e-5f);
    if (c.elasticity == 0.f) {
        EXPECT_GE(lowest, 0.f);
    }
    // A single swing has no swing back, so a dip below zero is asked for only from two swings on.
    if (c.elasticity > 0.f && c.swings > 1) {
        EXPECT_LT(lowest, -0.1f * c.elasticity);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PunchShapeTest,
                         ::testing::Values(PunchCase{0.15f, 10.f, 1.f, 2},  // the lives read-out's bump
                                           PunchCase{0.3f, 10.f, 1.f, 3},   // its rotational punch
                                           PunchCase{1.f, 3.f, 1.f, 3},     // the rewards counters
                                           PunchCase{1.f, 10.f, 0.f, 10}, PunchCase{0.05f, 1.f, 0.5f, 1}));

TEST_F(TweenTest, PositionAndRotationPunchesReturnExactlyToTheStart) {
    obj.transform().setLocalPosition({5.f, -3.f, 0.f});
    obj.transform().setLocalRotation(12.f);
    tween::punchPosition(obj, {0.f, 30.f, 0.f}, 0.15f, 10.f, 1.f);
    Tween r = tween::punchRotation(obj, 30.f, 0.3f, 10.f, 1.f);
    float highest = -1e9f;
    // The 0.15 s punch has two swings and peaks at a third of its time, 0.05 s or frame 3, so six
    // frames include the top, near -3 + 30 = 27.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        highest = std::max(highest, obj.transform().localPosition().y);
    }
    EXPECT_GT(highest, -3.f + 20.f);
    EXPECT_EQ(obj.transform().localPosition().x, 5.f);
    // 26 frames in all outlast the longer punch, which takes 18. The exact comparisons then show
    // that no rounding is left behind.
    frames(20);
    EXPECT_FALSE(r.isActive());
    EXPECT_EQ(obj.transform().localPosition(), (Vector3{5.f, -3.f, 0.f}));
    EXPECT_EQ(obj.transform().localRotation(), 12.f);
}

// ---------------------------------------------------------------- routines

Routine popThenCount(GameObject& g, std::vector<std::string>& log, Tween& out) {
    out = tween::scale(g, 1.5f, 0.2f);
    co_await out.waitForCompletion();
    log.push_back("scaled " + std::to_string(g.transform().localScale().x));
    Tween never = tween::rotate(g, 10.f, 5.f);
    never.kill();
    co_await never.waitForCompletion();  // a killed tween does not hold the routine
    log.push_back("after kill");
}

TEST_F(TweenTest, RoutinesAwaitCompletionAndKills) {
    Host& host = obj.addComponent<Host>();
    std::vector<std::string> log;
    Tween t;
    host.startCoroutine(popThenCount(obj, log, t));
    // The tween completes in frame 12, but the routine goes on one frame later, so the log is
    // still empty here.
    frames(12);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(t.isActive());
    frames(1);
    // Both entries come in the same frame: waiting for the killed tween costs none. It has to be
    // an assert because the lines below index the log.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "scaled 1.500000");
    EXPECT_EQ(log[1], "after kill");
}

}  // namespace
