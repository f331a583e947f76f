// Bodies: transform sync both ways, type switches, explicit mass, forces for one step, position
// moves, the simulated flag and shapes changing at run time.
#include "PhysicsFixture.h"

#include "engine/GameObject.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class BodiesTest : public twtest::PhysicsFixture {};

TEST_F(BodiesTest, BodiesWriteBackAndFollowTransformsMovedByCode) {
    GameObject& b = ball({0.f, 0.f}, {5.f, 0.f});
    steps(10);
    EXPECT_NEAR(b.transform().position().x, 1.f, 1e-4f);
    // Code moves it: the body continues from there, velocity untouched.
    b.transform().setPosition({-2.f, 3.f, 0.f});
    steps(1);
    EXPECT_NEAR(rb(b).position().x, -2.f + 5.f * kStep, 1e-4f);
    EXPECT_NEAR(rb(b).position().y, 3.f, 1e-4f);
    EXPECT_NEAR(b.transform().position().x, -2.f + 5.f * kStep, 1e-4f);
}

TEST_F(BodiesTest, StaticColliderMovedByItsParentMovesInTheWorld) {
    // Blocks are children of the grid; moving the grid (a boss formation) moves what queries see.
    GameObject& grid = engine->createObject("Grid");
    GameObject& block = hexBlock({0.f, 0.f});
    block.transform().setParent(&grid.transform());
    EXPECT_EQ(physics().overlapPoint({0.f, 0.f}), block.getComponent<Collider2D>());
    grid.transform().setPosition({3.f, 1.f, 0.f});
    EXPECT_EQ(physics().overlapPoint({0.f, 0.f}), nullptr);
    EXPECT_EQ(physics().overlapPoint({3.f, 1.f}), block.getComponent<Collider2D>());
    grid.transform().setLocalScale({2.f, 2.f, 1.f});
    // Scaled with its parent: now 2.4 wide.
    EXPECT_EQ(physics().overlapPoint({4.1f, 1.f}), block.getComponent<Collider2D>());
}

TEST_F(BodiesTest, KinematicBallRestingOnAMovingPaddleFollowsIt) {
    GameObject& paddle = engine->createObject("Paddle");
    paddle.transform().setPosition({0.f, -8.5f, 0.f});
    auto& prb = paddle.addComponent<Rigidbody2D>();
    prb.setBodyType(RigidbodyType2D::Kinematic);
    paddle.addComponent<BoxCollider2D>().setSize({2.f, 0.4f});
    GameObject& spawn = engine->createObject("Spawn", &paddle);
    spawn.transform().setLocalPosition({0.f, 0.5f, 0.f});
    GameObject& b = ball({0.f, -8.f}, {}, "ball", &spawn);
    b.layer = 12;
    rb(b).setBodyType(RigidbodyType2D::Kinematic);

    for (int i = 1; i <= 20; ++i) {
        prb.movePosition({0.1f * static_cast<float>(i), -8.5f});
        steps(1);
    }
    EXPECT_NEAR(paddle.transform().position().x, 2.f, 1e-4f);
    EXPECT_NEAR(b.transform().position().x, 2.f, 1e-4f);
    // The body lags its parent by at most the last step.
    EXPECT_NEAR(rb(b).position().x, 2.f, 0.1f + 1e-4f);
    steps(1);
    EXPECT_NEAR(rb(b).position().x, 2.f, 1e-4f);
    // movePosition leaves the paddle's own velocity as it was.
    EXPECT_EQ(prb.velocity(), Vector2());

    // Launch: detached, made dynamic where it is, given an impulse.
    b.transform().setParent(nullptr);
    rb(b).setBodyType(RigidbodyType2D::Dynamic);
    rb(b).addForce({0.f, 9.f}, ForceMode2D::Impulse);
    b.layer = 8;
    steps(1);
    EXPECT_NEAR(b.transform().position().x, 2.f, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, -8.f + 9.f * kStep, 1e-3f);
}

TEST_F(BodiesTest, SwitchingTypesKeepsPlaceAndMassStaysExplicit) {
    struct Case {
        float mass;
        float impulse;
        float speed;
    };
    // An ordinary ball of mass 1 leaves at the launch speed; a heavy ball of mass 2 at half.
    const Case cases[] = {{1.f, 9.f, 9.f}, {2.f, 9.f, 4.5f}, {1.f, 13.f, 13.f}, {0.5f, 1.f, 2.f}};
    for (const Case& k : cases) {
        GameObject& b = ball({1.f, 1.f});
        rb(b).setMass(k.mass);
        rb(b).setBodyType(RigidbodyType2D::Kinematic);
        steps(1);
        rb(b).setBodyType(RigidbodyType2D::Dynamic);
        EXPECT_EQ(rb(b).position(), Vector2(1.f, 1.f));
        rb(b).addForce({0.f, k.impulse}, ForceMode2D::Impulse);
        EXPECT_NEAR(rb(b).velocity().y, k.speed, 1e-4f) << "mass " << k.mass;
        destroyImmediate(&b);
    }
}

TEST_F(BodiesTest, ForceActsForOneStepOnlyAndNotOnKinematicBodies) {
    GameObject& b = ball({0.f, 0.f});
    rb(b).addForce({0.f, 50.f});
    steps(1);
    // a = F / m for one step of 0.02 s.
    EXPECT_NEAR(rb(b).velocity().y, 1.f, 1e-4f);
    steps(3);
    EXPECT_NEAR(rb(b).velocity().y, 1.f, 1e-4f);

    rb(b).setBodyType(RigidbodyType2D::Kinematic);
    rb(b).addForce({0.f, 50.f});
    rb(b).addForce({0.f, 5.f}, ForceMode2D::Impulse);
    steps(1);
    EXPECT_NEAR(rb(b).velocity().y, 1.f, 1e-4f);
}

TEST_F(BodiesTest, MovedKinematicPaddlePushesABallAndCanBeRemovedWhileAMoveIsPending) {
    GameObject& paddle = engine->createObject("Paddle");
    paddle.transform().setPosition({0.f, -1.f, 0.f});
    auto& prb = paddle.addComponent<Rigidbody2D>();
    prb.setBodyType(RigidbodyType2D::Kinematic);
    paddle.addComponent<BoxCollider2D>().setSize({2.f, 0.4f});
    GameObject& b = ball({0.f, 0.f});
    // The paddle rises 0.1 a step into the resting ball, which is knocked upwards.
    for (int i = 1; i <= 10; ++i) {
        prb.movePosition({0.f, -1.f + 0.1f * static_cast<float>(i)});
        steps(1);
    }
    EXPECT_GT(rb(b).velocity().y, 1.f);
    EXPECT_GT(b.transform().position().y, paddle.transform().position().y + 0.35f);
    prb.moveRotation(30.f);
    steps(1);
    EXPECT_NEAR(paddle.transform().rotation(), 30.f, 1e-3f);
    prb.movePosition({3.f, 0.f});
    destroyImmediate(&paddle);
    steps(1);
}

TEST_F(BodiesTest, MaterialsMixAsTheSolverDoes) {
    struct Case {
        float ballBounce;
        float wallBounce;
        float speedAfter;  // of 4 units/s straight at the wall
    };
    // The larger bounciness wins; a bouncy ball bounces off a dead wall and vice versa.
    const Case cases[] = {{1.f, 0.f, 4.f}, {0.f, 1.f, 4.f}, {0.f, 0.f, 0.f}, {0.5f, 0.f, 2.f}};
    for (const Case& k : cases) {
        GameObject& w = wall("Top", {0.f, 1.f}, {4.f, 1.f});
        w.getComponent<Collider2D>()->setMaterial({0.f, k.wallBounce});
        GameObject& b = ball({0.f, 0.f}, {0.f, 4.f});
        b.getComponent<Collider2D>()->setMaterial({0.f, k.ballBounce});
        steps(20);
        EXPECT_NEAR(-rb(b).velocity().y, k.speedAfter, 0.05f) << k.ballBounce << " / " << k.wallBounce;
        destroyImmediate(&w);
        destroyImmediate(&b);
    }
}

TEST_F(BodiesTest, GravityScalesPerBody) {
    physics().setGravity({0.f, -10.f});
    GameObject& full = ball({-2.f, 0.f});
    GameObject& none = ball({2.f, 0.f});
    rb(none).setGravityScale(0.f);
    steps(10);
    EXPECT_NEAR(rb(full).velocity().y, -2.f, 1e-3f);
    EXPECT_EQ(rb(none).velocity(), Vector2());
}

TEST_F(BodiesTest, NotSimulatedBodyNeitherMovesNorTouchesNorIsFound) {
    wall("Top", {0.f, 1.f}, {4.f, 1.f});
    GameObject& b = ball({0.f, 0.f}, {0.f, 10.f});
    std::vector<std::string> log;
    b.addComponent<twtest::ContactLog>(&log);
    rb(b).setSimulated(false);
    steps(10);
    EXPECT_EQ(b.transform().position(), Vector3(0.f, 0.f, 0.f));
    EXPECT_EQ(physics().overlapPoint({0.f, 0.f}), nullptr);
    // Moved by code meanwhile (a teleport), it resumes from there with its velocity.
    b.transform().setPosition({3.f, -5.f, 0.f});
    rb(b).setSimulated(true);
    steps(1);
    EXPECT_NEAR(b.transform().position().x, 3.f, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, -5.f + 10.f * kStep, 1e-4f);
    EXPECT_TRUE(log.empty());
}

TEST_F(BodiesTest, InactiveObjectAndDisabledColliderLeaveTheWorld) {
    GameObject& block = hexBlock({0.f, 0.f});
    auto* col = block.getComponent<Collider2D>();
    ASSERT_EQ(physics().overlapPoint({0.f, 0.f}), col);
    col->setEnabled(false);
    EXPECT_EQ(physics().overlapPoint({0.f, 0.f}), nullptr);
    col->setEnabled(true);
    EXPECT_EQ(physics().overlapPoint({0.f, 0.f}), col);
    block.setActive(false);
    EXPECT_EQ(physics().overlapPoint({0.f, 0.f}), nullptr);
    block.setActive(true);
    EXPECT_EQ(physics().overlapPoint({0.f, 0.f}), col);
}

TEST_F(BodiesTest, RadiusAndSizeChangesApplyAtRunTime) {
    GameObject& b = ball({0.f, 0.f});
    auto* circle = b.getComponent<CircleCollider2D>();
    EXPECT_EQ(physics().overlapPoint({0.25f, 0.f}), nullptr);
    // Two size steps: radius x 1.5.
    circle->setRadius(0.3f);
    EXPECT_EQ(physics().overlapPoint({0.25f, 0.f}), circle);

    GameObject& paddle = engine->createObject("Paddle");
    auto& box = paddle.addComponent<BoxCollider2D>();
    box.setSize({2.f, 0.4f});
    paddle.transform().setPosition({0.f, -8.5f, 0.f});
    EXPECT_EQ(physics().overlapPoint({1.2f, -8.5f}), nullptr);
    box.setSize({2.6f, 0.4f});
    EXPECT_EQ(physics().overlapPoint({1.2f, -8.5f}), &box);
}

TEST_F(BodiesTest, ColliderAddedBeforeItsBodyMovesOntoIt) {
    GameObject& g = engine->createObject("late");
    g.addComponent<CircleCollider2D>().setRadius(0.2f);
    auto& body = g.addComponent<Rigidbody2D>();
    body.setVelocity({0.f, 5.f});
    steps(10);
    EXPECT_NEAR(g.transform().position().y, 1.f, 1e-4f);
    EXPECT_EQ(physics().bodyCount(), 1);
    // Remove only the body: the collider stands alone again, as a static shape.
    destroyImmediate(&body);
    steps(1);
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_NE(physics().overlapPoint({0.f, 1.f}), nullptr);
}

TEST_F(BodiesTest, TemplateBuiltBodyStartsWhereInstantiatePutsIt) {
    Template t("Ball", [](GameObject& root) {
        root.label = "Ball";
        root.addComponent<Rigidbody2D>().setMass(1.f);
        root.addComponent<CircleCollider2D>().setRadius(0.2f);
    });
    GameObject* g = instantiate(t, Vector3(2.f, 3.f, 0.f), 0.f);
    ASSERT_NE(g, nullptr);
    rb(*g).setVelocity({1.f, 0.f});
    steps(1);
    EXPECT_NEAR(g->transform().position().x, 2.f + kStep, 1e-4f);
    EXPECT_NEAR(g->transform().position().y, 3.f, 1e-4f);
}

TEST_F(BodiesTest, BodiesMadeAfterOthersWentCarryNothingOfThem) {
    // The world reuses the bookkeeping of bodies that went: a new one must start as it is made.
    // A large block far right goes; a small one made at the origin is its own size, where it is.
    GameObject& big = hexBlock({4.f, 0.f}, {2.4f, 2.f}, "big");
    destroyImmediate(&big);
    GameObject& small = hexBlock({0.f, 0.f});
    EXPECT_EQ(physics().overlapPoint({4.f, 0.f}), nullptr);
    EXPECT_EQ(physics().overlapPoint({0.5f, 0.f}), small.getComponent<Collider2D>());
    EXPECT_EQ(physics().overlapPoint({0.9f, 0.f}), nullptr) << "not the size of the block that went";
    // A paddle goes with a move pending; the next one made is moved where it is told, and only there.
    auto paddle = [&](const char* name) -> GameObject& {
        GameObject& g = engine->createObject(name);
        g.transform().setPosition({0.f, -8.f, 0.f});
        g.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
        g.addComponent<BoxCollider2D>().setSize({2.f, 0.4f});
        return g;
    };
    GameObject& old = paddle("old");
    rb(old).movePosition({-3.f, -8.f});
    destroyImmediate(&old);
    GameObject& next = paddle("next");
    rb(next).movePosition({2.f, -8.f});
    steps(1);
    EXPECT_NEAR(next.transform().position().x, 2.f, 1e-4f);
    steps(1);
    EXPECT_NEAR(next.transform().position().x, 2.f, 1e-4f) << "no move left over from the paddle that went";
}

TEST_F(BodiesTest, ABodySwitchedOffAndOnStartsWithTheLayerPlaceAndVelocityItIsGiven) {
    // As a pooled effect lives again: switched off in flight on one layer, switched on elsewhere on
    // another with a new velocity.
    wall("Top", {0.f, 3.f}, {12.f, 1.f});
    physics().setLayerCollision(5, 0, false);
    GameObject& b = ball({0.f, 0.f}, {0.f, 10.f});
    b.layer = 5;
    steps(30);
    EXPECT_GT(b.transform().position().y, 3.f) << "layer 5 passes the wall";
    b.setActive(false);
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE(life);
        b.transform().setPosition({-3.f, 0.f, 0.f});
        b.layer = 0;
        b.setActive(true);
        rb(b).setVelocity({0.f, 10.f});
        steps(1);
        EXPECT_NEAR(b.transform().position().x, -3.f, 1e-4f);
        EXPECT_NEAR(b.transform().position().y, 10.f * kStep, 1e-4f);
        steps(30);
        EXPECT_LT(rb(b).velocity().y, 0.f) << "on layer 0 it meets the wall";
        EXPECT_LT(b.transform().position().y, 3.f);
        b.setActive(false);
        b.layer = 5;
    }
    EXPECT_EQ(physics().bodyCount(), 2);
}

}  // namespace
