// The physics settings the game's ball rules rely on: a bouncy frictionless ball keeps its speed
// off walls and blocks, bounces even when slow, and never tunnels at the fastest speeds.
#include "PhysicsFixture.h"

#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

class BallPhysicsTest : public twtest::PhysicsFixture {
protected:
    // A field of hexagon blocks in offset rows (odd rows half a cell to the right), columns
    // -4..4 and the given rows, at 0.9 of the cell size so balls can slip between them.
    void hexField(int rowFrom, int rowTo) {
        const float w = 1.2f, h = 1.f;
        for (int y = rowFrom; y <= rowTo; ++y) {
            for (int x = -4; x <= 4; ++x) {
                const float cx = (static_cast<float>(x) + 0.5f * static_cast<float>(y & 1)) * w;
                hexBlock({cx, 0.75f * static_cast<float>(y) * h}, {0.9f * w, 0.9f * h});
            }
        }
    }
};

TEST_F(BallPhysicsTest, BallKeepsItsSpeedForAMinuteAmongWallsAndBlocks) {
    playfieldWalls();
    // A field with gaps (every third row) so the ball travels between blocks as well.
    for (int y : {2, 5, 8, 11}) hexField(y, y);
    struct Case {
        Vector2 start;
        float angleDeg;
    };
    const Case cases[] = {{{0.f, -8.f}, 75.f}, {{-3.f, -6.f}, 100.f}, {{2.f, 0.f}, 33.f}};
    constexpr float kSpeed = 13.f;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << k.angleDeg);
        const float a = k.angleDeg * mathf::Deg2Rad;
        GameObject& b = ball(k.start, {kSpeed * std::cos(a), kSpeed * std::sin(a)});
        int hits = 0;
        std::vector<std::string> log;
        b.addComponent<twtest::ContactLog>(&log);
        float worst = 0.f;
        bool inside = true;
        for (int i = 0; i < 3000; ++i) {  // 60 s of fixed steps
            steps(1);
            const Vector3 p = b.transform().position();
            inside = inside && std::fabs(p.x) < 6.1f && p.y > -10.3f && p.y < 10.8f;
            worst = std::max(worst, std::fabs(rb(b).speed() - kSpeed) / kSpeed);
        }
        for (auto& l : log) hits += l.find(" enter ") != std::string::npos;
        EXPECT_TRUE(inside);
        EXPECT_LT(worst, 0.01f);
        // It really was bouncing among things the whole time.
        EXPECT_GT(hits, 50);
        destroyImmediate(&b);
    }
}

TEST_F(BallPhysicsTest, SlowBallStillBouncesOffWallsAndBlocks) {
    hexBlock({0.f, 1.f});
    wall("Right", {2.f, -2.f}, {1.f, 2.f});
    struct Case {
        Vector2 start;
        Vector2 velocity;
    };
    const Case cases[] = {{{0.f, 0.f}, {0.f, 0.3f}}, {{0.f, -2.f}, {0.4f, 0.f}}};
    for (const Case& k : cases) {
        GameObject& b = ball(k.start, k.velocity);
        steps(300);
        EXPECT_NEAR(rb(b).speed(), k.velocity.magnitude(), 1e-3f);
        EXPECT_LT(Vector2::dot(rb(b).velocity(), k.velocity), 0.f) << "did not bounce back";
        destroyImmediate(&b);
    }
}

TEST_F(BallPhysicsTest, FastBallNeverTunnelsThroughThinWallsOrBlocks) {
    // Three times the top launch speed, at shallow and steep angles, against a thin wall and a
    // small block: the ball must stay on its side.
    struct Case {
        const char* what;
        bool block;
        float startX;
        float angleDeg;
    };
    // Block cases aim at the block's lower half (it spans x in [-0.3, 0.3] at y 2.75 to 3.25).
    const Case cases[] = {{"wall, straight", false, -5.f, 90.f}, {"wall, steep", false, -5.f, 60.f},
                          {"wall, shallow", false, -5.f, 15.f},  {"block, straight", true, 0.f, 90.f},
                          {"block, steep", true, -1.f, 70.f},    {"block, off-centre", true, -0.4f, 80.f}};
    constexpr float kSpeed = 39.f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject& obstacle = k.block ? hexBlock({0.f, 3.f}, {0.6f, 0.5f}) : wall("Thin", {0.f, 3.f}, {40.f, 0.05f});
        const float a = k.angleDeg * mathf::Deg2Rad;
        GameObject& b = ball({k.startX, 0.f}, {kSpeed * std::cos(a), kSpeed * std::sin(a)});
        float maxY = -100.f;
        for (int i = 0; i < 25; ++i) {
            steps(1);
            maxY = std::max(maxY, b.transform().position().y);
        }
        EXPECT_LT(maxY, 3.f);
        EXPECT_LT(rb(b).velocity().y, 0.f);
        destroyImmediate(&b);
        destroyImmediate(&obstacle);
    }
}

TEST_F(BallPhysicsTest, TwoFastBallsDoNotPassThroughEachOther) {
    GameObject& a = ball({-3.f, 0.f}, {39.f, 0.f}, "a");
    GameObject& b = ball({3.f, 0.f}, {-39.f, 0.f}, "b");
    steps(10);
    EXPECT_LT(a.transform().position().x, b.transform().position().x);
}

}  // namespace
