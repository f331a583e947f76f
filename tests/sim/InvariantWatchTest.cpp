// sim --check: a match played as it should breaks no invariant, and each planted fault is reported
// once, with its frame, its object and how often it was seen.
#include "sim/InvariantWatch.h"
#include "sim/MatchSession.h"

#include "blocks/BlockInField.h"
#include "blocks/Hex.h"
#include "engine/Files.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Ball.h"
#include "match/GameManage.h"
#include "support/GameManageTestAccess.h"
#include "SimFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace tw;
using tw::sim::MatchSession;

namespace {

class InvariantWatchTest : public twtest::SimFixture {
protected:
    // Three sturdy blocks high up, and the bot playing, watched.
    static std::unique_ptr<MatchSession> open() { return openOn(smallLevel(100), {}, true); }
    // The ball the bot launched, once it is in play.
    static Ball* launched(MatchSession& s) {
        for (int i = 0; i < 60 * 10 && !ballInPlay(*s.match()); ++i) s.step(1.0 / 60.0);
        return ballInPlay(*s.match());
    }
    static Ball* ballInPlay(GameManage& gm) {
        for (const auto& b : gm.getBallInstances()) {
            if (b && !b->rb->isKinematic()) return b.get();
        }
        return nullptr;
    }
    static const std::vector<sim::Violation>& violations(MatchSession& s) {
        return s.engine().getSystem<sim::InvariantWatch>()->violations();
    }
    // Every violation, for a failure's message.
    static std::string listed(MatchSession& s) {
        std::string out;
        for (const sim::Violation& v : violations(s)) out += v.invariant + " of " + v.object + ": " + v.detail + "\n";
        return out;
    }
};

TEST_F(InvariantWatchTest, AMatchPlayedAsItShouldBreaksNone) {
    std::unique_ptr<MatchSession> s = open();
    ASSERT_TRUE(s);
    for (int i = 0; i < 60 * 30; ++i) s->step(1.0 / 60.0);
    ASSERT_TRUE(ballInPlay(*s->match())) << "the bot launched";
    EXPECT_TRUE(violations(*s).empty()) << listed(*s);
    const sim::SimResult r = s->result("timeout");
    ASSERT_TRUE(r.violations);
    EXPECT_NE(r.toJsonLine().find(",\"violations\":[],\"wallSeconds\":"), std::string::npos) << r.toJsonLine();
}

TEST_F(InvariantWatchTest, EachPlantedFaultIsReportedOnce) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* invariant;
        const char* object;
        // Breaks the match once the ball is in play; called before every frame while planting.
        std::function<void(GameManage&, Ball&)> plant;
        int frames = 3;
        // Frames after the first planted one in which it must have been seen.
        int seenWithin = 1;
    };
    const Case cases[] = {
        // Out of the physics, which would refuse the number before the watch could see it.
        {"finite", "ball 1",
         [&](GameManage&, Ball& b) {
             b.rb->setSimulated(false);
             b.rb->setVelocity({kNaN, 0.f});
         }},
        // Past a wall from the third step in a row; through the death line at once. A ball the
        // physics moves is put back from past a side wall by its own rule: one out of it is not.
        {"inField", "ball 1",
         [](GameManage&, Ball& b) {
             b.rb->setSimulated(false);
             b.transform().setPosition({7.f, 2.f, 0.f});
         },
         8, 4},
        {"inField", "ball 1", [](GameManage&, Ball& b) { b.transform().setPosition({0.f, 11.5f, 0.f}); }, 8, 4},
        {"inField", "ball 1", [](GameManage&, Ball& b) { b.transform().setPosition({-7.f, -11.f, 0.f}); }},
        // Held off its speed for longer than the keeping needs to bring it back (5 s from half the
        // target, under a second from 22 % above).
        {"speed", "ball 1", [](GameManage&, Ball& b) { b.rb->setVelocity(b.rb->velocity().normalized() * 4.5f); }, 60 * 6, 60 * 6 - 10},
        {"speed", "ball 1", [](GameManage&, Ball& b) { b.rb->setVelocity(b.rb->velocity().normalized() * 11.f); }, 60 * 2, 60 * 2 - 10},
        {"inBlock", "ball 1", [](GameManage& gm, Ball& b) { b.transform().setPosition(gm.getHexes().back()->transform().position()); }},
        {"blockInField", "block FireBiome at cell (2, 11)",
         [](GameManage& gm, Ball&) { gm.getHexes().back()->transform().setPosition({5.9f, 8.f, 0.f}); }},
        {"score", "score", [](GameManage& gm, Ball&) { GameManageTestAccess::score(gm) -= 10; }},
        {"clock", "match clock", [](GameManage& gm, Ball&) { GameManageTestAccess::timeUsed(gm) -= 1.f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.invariant) + " of " + c.object);
        std::unique_ptr<MatchSession> s = open();
        ASSERT_TRUE(s);
        GameManage& gm = *s->match();
        ASSERT_TRUE(launched(*s));
        for (int i = 0; i < 30; ++i) s->step(1.0 / 60.0);
        ASSERT_TRUE(violations(*s).empty()) << listed(*s);
        const int64_t plantedIn = static_cast<int64_t>(s->engine().time().frameCount()) + 1;
        for (int i = 0; i < c.frames; ++i) {
            if (Ball* b = ballInPlay(gm)) c.plant(gm, *b);
            s->step(1.0 / 60.0);
        }
        const auto& v = violations(*s);
        ASSERT_EQ(v.size(), 1u) << listed(*s);
        EXPECT_EQ(v[0].invariant, c.invariant) << v[0].detail;
        EXPECT_EQ(v[0].object, c.object);
        // Seen at the next physics step (five frames in six have one), or once it is overdue.
        EXPECT_GE(v[0].frame, plantedIn);
        EXPECT_LE(v[0].frame, plantedIn + c.seenWithin);
        EXPECT_GE(v[0].times, 2) << "seen again, counted, not listed again";
        EXPECT_FALSE(v[0].detail.empty());
    }
}

TEST_F(InvariantWatchTest, ABallSlowedByARuleGetsBackToItsSpeedInTime) {
    // As a heavy ball passing through blocks: 80 % of its speed, three times in a row.
    std::unique_ptr<MatchSession> s = open();
    ASSERT_TRUE(s);
    Ball* b = launched(*s);
    ASSERT_TRUE(b);
    b->rb->setVelocity(b->rb->velocity() * (0.8f * 0.8f * 0.8f));
    for (int i = 0; i < 60 * 6; ++i) s->step(1.0 / 60.0);
    EXPECT_TRUE(violations(*s).empty()) << listed(*s);
}

TEST_F(InvariantWatchTest, ABallSqueezedIntoAWallForAStepIsNoEscape) {
    // As a paddle swept against the wall leaves a ball caught beside it: a little past the face.
    std::unique_ptr<MatchSession> s = open();
    ASSERT_TRUE(s);
    Ball* b = launched(*s);
    ASSERT_TRUE(b);
    b->transform().setPosition({-6.15f, 0.f, 0.f});
    b->rb->setVelocity({-6.f, 6.f});
    for (int i = 0; i < 60; ++i) s->step(1.0 / 60.0);
    EXPECT_TRUE(violations(*s).empty()) << listed(*s);
    EXPECT_GT(b->transform().position().x, -6.1f) << "pushed back into the field";
}

TEST_F(InvariantWatchTest, ABlockIsInsideUpToTheWallsAndTheTop) {
    std::unique_ptr<MatchSession> s = open();
    ASSERT_TRUE(s);
    s->step(1.0 / 60.0);
    // Asked at once after a move: the outline where the block stands, not where the physics had it.
    Hex& h = *s->match()->getHexes().front();
    // Half a cell (0.6 by 0.5) either side of the centre.
    const struct {
        eng::Vector3 at;
        const char* past;
    } cases[] = {
        {{0.f, 5.f, 0.f}, nullptr},       {{5.5f, 5.f, 0.f}, nullptr},     {{-5.5f, 10.3f, 0.f}, nullptr},
        {{5.6f, 5.f, 0.f}, "the right wall"}, {{-5.6f, 5.f, 0.f}, "the left wall"}, {{0.f, 10.4f, 0.f}, "the top wall"},
        {{0.f, -10.5f, 0.f}, "the death line"},
    };
    for (const auto& c : cases) {
        h.transform().setPosition(c.at);
        const char* past = blockOutsideField(h);
        EXPECT_STREQ(past ? past : "inside", c.past ? c.past : "inside") << c.at.x << ", " << c.at.y;
    }
}

}  // namespace
