// The bot's geometry: where a ball comes down after wall bounces and where to meet it.
#include "sim/Playfield.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tw::sim;
using eng::Vector2;

namespace {

const Playfield kField{};  // walls at +-6.1 and 10.8, ball radius 0.2: the centre stays in +-5.9, below 10.6

TEST(Playfield, CrossingsFollowTheWallBounces) {
    struct Case {
        const char* name;
        Vector2 pos, vel;
        float x, t, vx;
    };
    const float line = -8.1f;
    const Case cases[] = {
        {"straight down", {1.f, 0.f}, {0.f, -5.f}, 1.f, 8.1f / 5.f, 0.f},
        {"one side wall", {5.f, 0.f}, {2.f, -2.f}, -1.3f, 4.05f, -2.f},
        {"both side walls", {0.f, 0.f}, {3.f, -1.f}, 0.7f, 8.1f, 3.f},
        {"left wall", {-5.f, 0.f}, {-1.f, -1.f}, 5.9f - 11.8f + 8.1f - 0.9f, 8.1f, 1.f},
        {"up to the top first", {0.f, 10.f}, {0.f, 2.f}, 0.f, (0.6f + 10.6f + 8.1f) / 2.f, 0.f},
    };
    for (const Case& c : cases) {
        const auto got = predictCrossing(kField, c.pos, c.vel, line);
        ASSERT_TRUE(got) << c.name;
        EXPECT_NEAR(got->x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(got->t, c.t, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(got->vx, c.vx) << c.name;
    }
    EXPECT_FALSE(predictCrossing(kField, {0.f, -9.f}, {0.f, -3.f}, line)) << "already past the paddle";
    EXPECT_FALSE(predictCrossing(kField, {0.f, 0.f}, {4.f, 0.f}, line)) << "running flat";
}

TEST(Playfield, DeflectionAddsTheContactOffsetToTheBounce) {
    const Vector2 d = deflect({0.f, -9.f}, 0.5f, 1.f);
    EXPECT_NEAR(d.x / d.y, 0.5f / 9.f, 1e-5f);
    EXPECT_GT(d.y, 0.f);
    const Vector2 e = deflect({-3.f, -4.f}, -1.f, 1.f);
    EXPECT_NEAR(e.x / e.y, -4.f / 4.f, 1e-5f);
}

TEST(Playfield, TracesFindTheFirstBlockOnTheWayIncludingOffAWall) {
    const std::vector<Target> blocks = {{{0.f, 5.f}, 0.5f}, {{0.f, 8.f}, 0.5f}, {{-3.f, 6.f}, 0.5f}};
    auto up = traceToTargets(kField, {0.f, -8.1f}, {0.f, 1.f}, blocks);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->index, 0) << "the nearer block shields the one behind it";
    EXPECT_NEAR(up->distance, 5.f - 0.7f + 8.1f, 1e-3f);

    // Up and to the right, off the right wall, back into the block at x = -3.
    // Aimed at the block mirrored in the right wall (x = 5.9 for the ball centre).
    const Vector2 dir = Vector2{2.f * 5.9f + 3.f, 6.f + 8.1f}.normalized();
    auto banked = traceToTargets(kField, {0.f, -8.1f}, dir, blocks);
    ASSERT_TRUE(banked);
    EXPECT_EQ(banked->index, 2);
    EXPECT_FALSE(traceToTargets(kField, {0.f, -8.1f}, Vector2{1.f, 0.1f}.normalized(), {}, 3));
}

TEST(Playfield, OffsetAimsAtBlocksAndPrefersTheOnesThatCount) {
    const Vector2 contact{0.f, kField.contactY()};
    // Nothing straight above; one block a little to the left.
    const std::vector<Target> left = {{{-0.8f, 4.f}, 0.5f}};
    EXPECT_LT(chooseOffset(kField, contact, {0.f, -9.f}, left, {}, 1.f), -0.3f);

    // A block that does not count right above, one that does a little to the right.
    const std::vector<Target> mixed = {{{0.f, 0.f}, 0.5f, 0.1f}, {{0.9f, 4.f}, 0.5f, 1.f}};
    EXPECT_GT(chooseOffset(kField, contact, {0.f, -9.f}, mixed, {}, 1.f), 0.3f);

    // Out of reach: lean towards where the blocks are.
    EXPECT_FLOAT_EQ(chooseOffset(kField, contact, {0.f, -9.f}, {}, {5.f, 6.f}, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(chooseOffset(kField, contact, {0.f, -9.f}, {}, {-5.f, 6.f}, 0.8f), -0.8f);
}

}  // namespace
