// The loop guard: which bounces close a loop, and which way a looping ball is turned.
#include "match/BallLoopGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::Vector2;
using tw::BallLoopGuard;

using Surface = BallLoopGuard::Surface;

// Feeds hand-made bounces to the loop guard, with no physics running, and checks its answers. The
// guard keeps a memory between calls and gets the time as an argument, so the order of the calls
// and the times given decide the result. The turn itself is checked apart, as a plain calculation
// on a velocity and a place across the field.
struct Bounce {
    Vector2 at;
    Vector2 velocity;
    Surface surface = Surface::Wall;
};

// A repeat needs the same spot and the same way out: 0.2 aside still matches, 0.5 does not. A path
// that includes the paddle is turned only at the paddle, so its repeat at the top gives no answer
// until the next strike, even one elsewhere. A path without the paddle is turned at the wall where
// it closes. In the corner case the spot repeats after only 0.2 s, which is too soon to count.
TEST(BallLoopGuardTest, OnlyABounceThatRepeatsOneSinceTheLastBlockIsALoop) {
    struct Case {
        const char* name;
        std::vector<Bounce> bounces;
        // Bounce (0-based) at which the ball is to be turned, -1 for none.
        int turnAt;
        // Game seconds between two bounces (a crossing of the field is about two).
        float gap = 2.f;
    };
    const Vector2 up{0.f, 9.f}, down{0.f, -9.f};
    const Vector2 paddle{0.f, -8.1f}, top{0.f, 10.6f};
    const Case cases[] = {
        {"up and down over a still paddle: turned at the paddle",
         {{paddle, up, Surface::Paddle}, {top, down}, {paddle, up, Surface::Paddle}}, 2},
        {"the paddle moved between two strikes", {{paddle, up, Surface::Paddle}, {top, down}, {{0.5f, -8.1f}, up, Surface::Paddle}}, -1},
        {"the same spot left another way (bent by the paddle)",
         {{paddle, up, Surface::Paddle}, {top, down}, {paddle, {1.f, 9.f}, Surface::Paddle}}, -1},
        {"a nearby spot within the tolerance", {{paddle, up, Surface::Paddle}, {top, down}, {{0.2f, -8.1f}, up, Surface::Paddle}}, 2},
        {"a loop through the paddle seen again at the top waits for the paddle",
         {{top, down}, {paddle, up, Surface::Paddle}, {top, down}, {{-4.f, 0.f}, {5.f, 5.f}}, {{1.f, -8.1f}, up, Surface::Paddle}},
         4},
        {"a zigzag between the walls and the top, turned where it closes",
         {{{-5.9f, 0.f}, {5.f, 5.f}}, {{0.f, 10.6f}, {5.f, -5.f}}, {{5.9f, 4.6f}, {-5.f, -5.f}}, {{5.9f, -3.f}, {-5.f, 5.f}},
          {{-5.9f, 0.f}, {5.f, 5.f}}},
         4},
        {"a ball caught in a corner between the paddle and a wall touches the same spot at once",
         {{{5.6f, -8.1f}, {-1.f, 9.f}, Surface::Paddle}, {{5.8f, -8.f}, {-1.f, 9.f}}, {{5.6f, -8.1f}, {-1.f, 9.f}, Surface::Paddle}},
         -1, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new guard for each case, since remembered bounces would otherwise leak into the next
        // one.
        BallLoopGuard g;
        int turnAt = -1;
        for (size_t i = 0; i < c.bounces.size(); ++i) {
            const Bounce& b = c.bounces[i];
            // The guard is asked first in the condition, so it still hears every bounce after the
            // first turn has been noted.
            if (g.bounced(b.at, b.velocity, b.surface, static_cast<float>(i) * c.gap) && turnAt < 0) turnAt = static_cast<int>(i);
        }
        EXPECT_EQ(turnAt, c.turnAt);
    }
}

TEST(BallLoopGuardTest, TheLaunchStartsThePathAndABlockContactForgetsIt) {
    BallLoopGuard g;
    // Launched straight up: the first strike back on the still paddle already closes the loop.
    g.launched({0.f, -8.08f}, {0.f, 9.f}, 0.f);
    EXPECT_FALSE(g.bounced({0.f, 10.6f}, {0.f, -9.f}, Surface::Wall, 2.1f));
    // The launch was at -8.08 and the strike is at -8.1; the difference of 0.02 is within the
    // tolerance.
    EXPECT_TRUE(g.bounced({0.f, -8.1f}, {0.f, 9.f}, Surface::Paddle, 4.2f));
    EXPECT_EQ(g.remembered(), 0) << "a loop found starts the memory over";

    g.launched({0.f, -8.08f}, {0.f, 9.f}, 10.f);
    EXPECT_FALSE(g.bounced({0.f, 10.6f}, {0.f, -9.f}, Surface::Wall, 12.1f));
    // Stands for the block contact: the launch and the bounce off the top are dropped.
    g.clear();
    EXPECT_FALSE(g.bounced({0.f, -8.1f}, {0.f, 9.f}, Surface::Paddle, 14.2f)) << "a path through a block is no loop";
    // Only the strike just made is left, as the start of a new path.
    EXPECT_EQ(g.remembered(), 1);
}

// A ball going straight up or down leans towards the middle from either half, and to the right
// from the centre. One already moving sideways keeps its side even when that leads away from the
// middle, as with {2, -8} at x = 2. A flat ball is made steeper, and a level one is sent upwards.
TEST(BallLoopGuardTest, ALoopingBallIsTurnedAFewDegreesAcrossTheFieldAtItsSpeed) {
    struct Case {
        const char* name;
        Vector2 v;
        float x;
        // Expected signs of the turned velocity's x and y, and whether |vx| grows (else |vy|).
        float sx, sy;
        bool leansFurther;
    };
    const Case cases[] = {
        {"straight up in the middle", {0.f, 9.f}, 0.f, 1.f, 1.f, true},
        {"straight up on the right half", {0.f, 9.f}, 3.f, -1.f, 1.f, true},
        {"straight down on the left half", {0.f, -9.f}, -3.f, 1.f, -1.f, true},
        {"steep up to the left", {-2.f, 8.f}, 2.f, -1.f, 1.f, true},
        {"steep down to the right", {2.f, -8.f}, 2.f, 1.f, -1.f, true},
        {"flat to the right going up", {8.f, 2.f}, 0.f, 1.f, 1.f, false},
        {"flat to the left going down", {-8.f, -2.f}, 0.f, -1.f, -1.f, false},
        {"level to the left", {-9.f, 0.f}, 0.f, -1.f, 1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 n = BallLoopGuard::nudged(c.v, c.x);
        EXPECT_NEAR(n.magnitude(), c.v.magnitude(), 1e-4f);
        // Rounding can push the cosine slightly past 1, where acos gives no number, hence the
        // clamp.
        const float turned = std::acos(std::clamp(Vector2::dot(n, c.v) / (n.magnitude() * c.v.magnitude()), -1.f, 1.f));
        EXPECT_NEAR(turned * 180.f / 3.14159265f, BallLoopGuard::kNudgeDegrees, 0.01f);
        // A component of exactly zero counts as negative here.
        EXPECT_EQ(n.x > 0.f ? 1.f : -1.f, c.sx);
        EXPECT_EQ(n.y > 0.f ? 1.f : -1.f, c.sy);
        // A turn of a fixed angle can go either way. With the speed unchanged, the component that
        // grows tells which way it went.
        if (c.leansFurther) {
            EXPECT_GT(std::fabs(n.x), std::fabs(c.v.x));
        } else {
            EXPECT_GT(std::fabs(n.y), std::fabs(c.v.y));
        }
    }
}

}  // namespace
