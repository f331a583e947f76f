// Sequences: placement by append, join, insert and intervals; callbacks in time order; loops;
// nesting; long frames that cross several items; kill and complete.
#include "engine/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace eng;

namespace {

// Builds timelines out of small tweens and checks what they wrote, and in which frame, after a
// known number of engine steps. The tweens read and write the fixture's fields through getters and
// setters, and the float ones also log their start and end with the frame counter. A test places
// the items first and then advances with run, because a timeline takes no more items once it has
// been stepped. With 60 frames to the second, a time on the timeline turns directly into a frame
// number: 0.2 s is frame 12.
class SequenceTest : public twtest::EngineFixture {
protected:
    GameObject& obj = createObject("obj");
    float a = 0.f, b = 0.f, c = 0.f;
    Color colour = Color::white();
    std::string text = "Score: 0";
    std::vector<std::pair<std::string, int>> events;
    int frame = 0;

    // Keeps a reference to v, so v must outlive the tween. The ease is linear so that half the
    // time gives half the distance in the checks.
    Tween floatTo(float& v, float end, float d, const std::string& name) {
        return tween::to([&v] { return v; }, [&v](float x) { v = x; }, end, d)
            .setEase(Ease::Linear)
            .onStart([this, name] { events.emplace_back(name + " start", frame); })
            .onComplete([this, name] { events.emplace_back(name + " end", frame); });
    }
    // Keeps the default ease and logs nothing, so the tests compare the colour at the ends of a
    // tween and not on the way.
    Tween colourTo(Color end, float d) {
        return tween::to([this] { return colour; }, [this](Color x) { colour = x; }, end, d);
    }
    // The counter goes up before the step, so callbacks fired in the first step log frame 1, not
    // 0.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            frames(1);
        }
    }
    // Gives the frame of the first entry with that name; a later cycle's entry would not be seen.
    // Frames logged under run start at 1, so -1 cannot be mistaken for one.
    int at(const std::string& name) const {
        for (auto& [n, f] : events) {
            if (n == name) return f;
        }
        return -1;
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksPlaceItemsOnTheTimeline) {
    Sequence s = tween::sequence();
    // In seconds: A 0 to 0.2, B 0 to 0.1, the callback at 0.2, the interval 0.2 to 0.3, C 0.2 to
    // 0.25, D 0.3 to 0.4, E 0.05 to 0.1. A join takes the start of the item appended last, and a
    // callback in between does not change the timeline's end.
    s.append(floatTo(a, 1.f, 0.2f, "A"))
        .join(floatTo(b, 1.f, 0.1f, "B"))
        .appendCallback([this] { events.emplace_back("cb end of A", frame); })
        .appendInterval(0.1f)
        .join(floatTo(c, 1.f, 0.05f, "C joined to the interval"))
        .append(floatTo(a, 0.f, 0.1f, "D"))
        .insert(0.05f, floatTo(b, 5.f, 0.05f, "E inserted"))
        .insertCallback(0.f, [this] { events.emplace_back("cb at 0", frame); });
    s.onComplete([this] { events.emplace_back("sequence end", frame); });
    EXPECT_NEAR(s.duration(), 0.4f, 1e-6f);
    run(30);
    EXPECT_EQ(at("cb at 0"), 1);
    EXPECT_EQ(at("A start"), 1);
    EXPECT_EQ(at("B start"), 1);
    EXPECT_EQ(at("E inserted start"), 3);   // 0.05 s
    EXPECT_EQ(at("B end"), 6);              // 0.1 s
    EXPECT_EQ(at("E inserted end"), 6);
    EXPECT_EQ(at("A end"), 12);             // 0.2 s
    EXPECT_EQ(at("cb end of A"), 12);
    EXPECT_EQ(at("C joined to the interval start"), 12);
    EXPECT_EQ(at("C joined to the interval end"), 15);
    EXPECT_EQ(at("D start"), 18);           // after the interval, at 0.3 s
    EXPECT_EQ(at("D end"), 24);
    EXPECT_EQ(at("sequence end"), 24);
    EXPECT_EQ(a, 0.f);
    // B and E both write b and both end at 0.1 s; the 5 shows that E's last write came after B's.
    EXPECT_EQ(b, 5.f);
    EXPECT_EQ(c, 1.f);
    // Within one frame, the tween completing comes before the callback placed at its end.
    auto endOfA = std::find(events.begin(), events.end(), std::make_pair(std::string("A end"), 12));
    // The iterators point into the same log, so comparing them compares the order in which the two
    // entries were made.
    auto cb = std::find(events.begin(), events.end(), std::make_pair(std::string("cb end of A"), 12));
    EXPECT_LT(endOfA, cb);
}

TEST_F(SequenceTest, ScorePopChangesTheTextAtThePeakAndSettlesBack) {
    const Color green{0.584f, 0.8509f, 0.5725f};
    Sequence s = tween::sequence();
    s.append(colourTo(green, 0.2f))
        .join(tween::scale(obj, 1.25f, 0.2f))
        .appendCallback([this] { text = "Score: 120"; })
        .append(colourTo(Color::white(), 0.01f))
        .join(tween::scale(obj, 1.f, 0.01f));
    run(6);
    // Half way up, even a linear scale would be at 1.125.
    EXPECT_GT(obj.transform().localScale().x, 1.1f);
    EXPECT_EQ(text, "Score: 0");
    run(6);  // 0.2 s: the peak
    EXPECT_EQ(colour, green);
    EXPECT_EQ(text, "Score: 120");
    // Frame 13 is at about 0.217 s, past the end of the 0.01 s return at 0.21 s.
    run(1);
    EXPECT_EQ(colour, Color::white());
    EXPECT_EQ(obj.transform().localScale(), Vector3::one());
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, AFrameLongerThanSeveralItemsAppliesThemInOrder) {
    const Color red{0.867f, 0.4178f, 0.4178f};
    Sequence s = tween::sequence();
    s.append(colourTo(red, 0.1f)).appendCallback([this] { text = "x2"; }).append(colourTo(Color::white(), 0.01f));
    // One step covers the whole 0.11 s timeline. White must be written after red, or the colour
    // would stay red.
    engine->step(0.3);
    EXPECT_EQ(text, "x2");
    EXPECT_EQ(colour, Color::white());
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheInterval) {
    // One blink step: fade out over d, then a 0.01 s pause during which the fade back starts.
    const float d = 0.1f;
    a = 1.f;
    Sequence s = tween::sequence();
    // The fade back runs from 0.1 to 0.2 s and outlasts the pause, which ends at 0.11 s, so the
    // length is 0.2 s and not 0.21 s.
    s.append(floatTo(a, 0.f, d, "out")).appendInterval(0.01f).join(floatTo(a, 1.f, d, "in"));
    EXPECT_NEAR(s.duration(), 0.2f, 1e-6f);
    run(6);
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(at("in start"), 6);
    run(3);  // 0.15 s: half way back
    // Holds because the fade back reads its start value when it begins, where a is 0; read at
    // creation it would be 1 and nothing would move.
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    run(3);
    EXPECT_EQ(a, 1.f);
}

TEST_F(SequenceTest, RestartLoopsRewindTheirTweens) {
    // The stunned paddle's blink: out and in over 0.1 s each, fifteen times.
    a = 1.f;
    int cycles = 0;
    Sequence s = tween::sequence();
    s.append(floatTo(a, 0.f, 0.1f, "out")).append(floatTo(a, 1.f, 0.1f, "in"));
    s.setLoops(15).onStepComplete([&] { ++cycles; });
    run(3);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    run(12);  // 0.25 s: half way out in the second cycle
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(cycles, 1);
    // A cycle is 12 frames, so 3 + 12 + 165 = 180 frames make exactly fifteen, and the last one
    // counts as a step too.
    run(165);  // 3 s in all
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(cycles, 15);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    Sequence s = tween::sequence();
    s.append(floatTo(a, 1.f, 0.5f, "up")).append(floatTo(b, 1.f, 0.5f, "right"));
    s.setLoops(2, LoopType::Yoyo);
    run(60);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    // The way back runs the items in reverse order: b returns during the first half second, a
    // during the second.
    run(15);  // a quarter back: b is half way down, a untouched
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_EQ(a, 1.f);
    run(45);
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(b, 0.f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, NestedSequencesAndEasedTimelines) {
    Sequence inner = tween::sequence();
    inner.append(floatTo(a, 1.f, 0.2f, "inner a")).append(floatTo(b, 1.f, 0.2f, "inner b"));
    Sequence outer = tween::sequence();
    outer.appendInterval(0.1f).append(inner).append(floatTo(c, 1.f, 0.1f, "after"));
    EXPECT_NEAR(outer.duration(), 0.6f, 1e-6f);
    // The interval shifts the inner timeline by 0.1 s: its a runs from 0.1 to 0.3 s, its b to 0.5
    // s, which is frame 30.
    run(12);  // 0.2 s: inner half way through a
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.f);
    run(24);
    EXPECT_EQ(at("inner b end"), 30);
    EXPECT_EQ(at("after end"), 36);
    EXPECT_EQ(c, 1.f);
}

TEST_F(SequenceTest, KillStopsLaterCallbacksAndCompleteFiresThem) {
    int late = 0;
    Sequence s = tween::sequence();
    s.append(floatTo(a, 1.f, 0.5f, "a")).appendCallback([&] { ++late; });
    run(10);
    s.kill();
    run(60);
    EXPECT_EQ(late, 0);
    EXPECT_LT(a, 1.f);

    Sequence t = tween::sequence();
    t.append(floatTo(b, 1.f, 0.5f, "b")).appendCallback([&] { ++late; }).append(floatTo(c, 2.f, 0.5f, "c"));
    run(10);
    // Takes effect at once, without another step: both tweens land on their ends and the callback
    // between them runs on the way.
    t.complete();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(c, 2.f);
    EXPECT_FALSE(t.isActive());
}

TEST_F(SequenceTest, ItemsCannotBeAddedTwiceOrAfterTheStart) {
    Tween x = floatTo(a, 1.f, 0.2f, "x");
    Sequence s = tween::sequence();
    Sequence other = tween::sequence();
    s.append(x);
    other.append(x);  // already owned
    EXPECT_NEAR(other.duration(), 0.f, 1e-6f);
    x.kill();         // owned tweens are killed with their sequence only
    EXPECT_TRUE(x.isActive());
    // This step starts the timeline, which closes it to new items: the append below leaves its
    // length at 0.2 s.
    run(1);
    s.append(floatTo(b, 1.f, 1.f, "late"));
    EXPECT_NEAR(s.duration(), 0.2f, 1e-6f);
    run(12);
    EXPECT_FALSE(x.isActive());
}

}  // namespace
