// Contact and trigger callbacks: what they carry, when and to whom they arrive, their order, and
// what callbacks may safely do to the world.
#include "PhysicsFixture.h"

#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace eng;
using twtest::ContactLog;

namespace {

class ContactsTest : public twtest::PhysicsFixture {
protected:
    std::vector<std::string> log;
};

// Runs a function on the first collision enter it receives.
class OnEnter : public Behaviour {
public:
    explicit OnEnter(std::function<void(const Collision2D&)> f) : fn(std::move(f)) {}
    std::function<void(const Collision2D&)> fn;
    int calls = 0;
    void onCollisionEnter2D(const Collision2D& c) override {
        ++calls;
        if (fn) fn(c);
    }
};

TEST_F(ContactsTest, EnterCarriesOtherObjectsLabelNameLayerAndPointsToBothSides) {
    GameObject& w = wall("Top", {0.f, 2.f}, {4.f, 1.f});
    w.layer = 3;
    GameObject& b = ball({0.f, 0.f}, {0.f, 10.f});
    auto& ballLog = b.addComponent<ContactLog>(&log);
    w.addComponent<ContactLog>(&log);

    steps(20);

    ASSERT_FALSE(ballLog.enters.empty());
    // The wall was made first, so its side hears the contact first.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Top enter ball/Ball/8");
    EXPECT_EQ(log[1], "ball enter Top/Border/3");
    const Collision2D& c = ballLog.enters.front();
    ASSERT_GE(c.contactCount, 1);
    // The ball meets the wall's lower face at y = 1.5; the normal pushes the ball back down.
    EXPECT_NEAR(c.getContact(0).point.y, 1.5f, 0.05f);
    EXPECT_NEAR(c.getContact(0).point.x, 0.f, 0.05f);
    EXPECT_NEAR(c.getContact(0).normal.y, -1.f, 1e-3f);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.ownCollider, b.getComponent<CircleCollider2D>());
    EXPECT_NEAR(c.relativeVelocity.y, -10.f, 0.5f);
    // It bounced: the callback already sees the velocity after the step.
    EXPECT_LT(rb(b).velocity().y, 0.f);
}

TEST_F(ContactsTest, CallbacksArriveRightAfterTheStepThatMadeThem) {
    wall("Top", {0.f, 1.f}, {4.f, 1.f});
    GameObject& b = ball({0.f, 0.f}, {0.f, 10.f});
    float vyInCallback = 0.f;
    b.addComponent<OnEnter>([&](const Collision2D&) { vyInCallback = rb(b).velocity().y; });
    auto& l = b.addComponent<ContactLog>(nullptr);
    // The gap to the face is 0.3 at 10 units/s: the first step cannot reach it.
    steps(1);
    EXPECT_TRUE(l.enters.empty());
    for (int i = 0; i < 5 && l.enters.empty(); ++i) steps(1);
    ASSERT_EQ(l.enters.size(), 1u);
    // Delivered in the same fixed step, once the step (and its bounce) was done.
    EXPECT_EQ(l.enterSteps.front(), physics().stepCount());
    EXPECT_LT(vyInCallback, 0.f);
}

TEST_F(ContactsTest, RestingContactStaysThenExitsWhenPulledAway) {
    GameObject& floor = wall("Floor", {0.f, -1.f}, {6.f, 1.f});
    floor.getComponent<BoxCollider2D>()->setMaterial({0.4f, 0.f});
    physics().setGravity({0.f, -9.81f});
    GameObject& b = ball({0.f, -0.25f});
    b.getComponent<CircleCollider2D>()->setMaterial({0.4f, 0.f});
    b.addComponent<ContactLog>(&log);
    steps(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ball enter Floor/Border/0"), 1);
    EXPECT_GE(std::count(log.begin(), log.end(), "ball stay Floor/Border/0"), 5);
    b.transform().setPosition({0.f, 5.f});
    steps(2);
    EXPECT_EQ(log.back(), "ball exit Floor/Border/0");
}

TEST_F(ContactsTest, SimultaneousContactsArriveInTheOrderTheCollidersWereMade) {
    // Three balls strike three walls in the same step; delivery follows creation order.
    GameObject& w1 = wall("w1", {-3.f, 1.f}, {1.f, 1.f});
    GameObject& w2 = wall("w2", {0.f, 1.f}, {1.f, 1.f});
    GameObject& w3 = wall("w3", {3.f, 1.f}, {1.f, 1.f});
    GameObject& b3 = ball({3.f, 0.f}, {0.f, 5.f}, "b3");
    GameObject& b1 = ball({-3.f, 0.f}, {0.f, 5.f}, "b1");
    GameObject& b2 = ball({0.f, 0.f}, {0.f, 5.f}, "b2");
    for (GameObject* g : {&w1, &w2, &w3, &b1, &b2, &b3}) g->addComponent<ContactLog>(&log);
    for (int i = 0; i < 30 && log.empty(); ++i) steps(1);
    const std::vector<std::string> want = {"w1 enter b1/Ball/8", "b1 enter w1/Border/0", "w2 enter b2/Ball/8",
                                           "b2 enter w2/Border/0", "w3 enter b3/Ball/8", "b3 enter w3/Border/0"};
    EXPECT_EQ(log, want);
}

TEST_F(ContactsTest, DestroyInsideCallbackIsSafeForEitherSideAndLaterCallbacks) {
    struct Case {
        const char* what;
        bool immediate;
        bool destroyOther;
    };
    const Case cases[] = {
        {"deferred destroy of the ball from the ball", false, false},
        {"immediate destroy of the ball from the ball", true, false},
        {"deferred destroy of the block from the ball", false, true},
        {"immediate destroy of the block from the ball", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        log.clear();
        GameObject& block = hexBlock({0.f, 1.2f});
        block.addComponent<ContactLog>(&log);
        GameObject& b = ball({0.f, 0.f}, {0.f, 8.f});
        b.addComponent<OnEnter>([&, k](const Collision2D& c) {
            GameObject* target = k.destroyOther ? &c.gameObject() : &b;
            if (k.immediate) {
                destroyImmediate(target);
            } else {
                destroy(target);
            }
        });
        // The block was made first, so it hears the enter before the ball's callback destroys.
        const Ref<GameObject> ballRef(b), blockRef(block);
        steps(30);
        EXPECT_EQ(std::count(log.begin(), log.end(), "hex enter ball/Ball/8"), 1);
        EXPECT_EQ(static_cast<bool>(ballRef), k.destroyOther);
        EXPECT_EQ(static_cast<bool>(blockRef), !k.destroyOther);
        if (ballRef) destroyImmediate(ballRef.get());
        if (blockRef) destroyImmediate(blockRef.get());
        steps(2);
    }
}

TEST_F(ContactsTest, ColliderSwitchedOffInACallbackGetsNoFurtherContactsFromThatBatch) {
    // Two balls hit one block in the same step; the first contact switches the block's collider
    // off, as a dying block does. Both bounced in that step, but only one hit is reported, to
    // the block and to the balls alike.
    GameObject& block = hexBlock({0.f, 0.f});
    int hits = 0;
    block.addComponent<OnEnter>([&](const Collision2D& c) {
        ++hits;
        c.ownCollider->setEnabled(false);
    });
    ball({-1.2f, 0.f}, {8.f, 0.f}, "left").addComponent<ContactLog>(&log);
    ball({1.2f, 0.f}, {-8.f, 0.f}, "right").addComponent<ContactLog>(&log);
    steps(20);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("enter hex") != std::string::npos; }), 1);
    // The balls still meet each other later; the block is out of the world for good.
    EXPECT_FALSE(block.getComponent<PolygonCollider2D>()->isInWorld());
}

TEST_F(ContactsTest, CallbacksMayChangeVelocitiesAddImpulsesAndCreateBodies) {
    wall("Top", {0.f, 2.f}, {4.f, 1.f});
    GameObject& b = ball({0.f, 0.f}, {0.f, 10.f});
    GameObject* made = nullptr;
    auto& once = b.addComponent<OnEnter>(nullptr);
    once.fn = [&](const Collision2D&) {
        if (once.calls > 1) return;
        rb(b).setVelocity({3.f, 0.f});
        rb(b).addForce({0.f, 1.f}, ForceMode2D::Impulse);
        made = &ball({0.f, -3.f}, {0.f, -1.f}, "spawned");
    };
    for (int i = 0; i < 20 && !made; ++i) steps(1);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(rb(b).velocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(rb(b).velocity().y, 1.f, 1e-4f);
    const float x0 = b.transform().position().x;
    steps(1);
    // Both changes act in the next step, and the new ball takes part in it.
    EXPECT_NEAR(b.transform().position().x - x0, 3.f * kStep, 1e-4f);
    EXPECT_NEAR(made->transform().position().y, -3.f - kStep, 1e-4f);
}

TEST_F(ContactsTest, ChildColliderReportsToItsObjectAndTheBodysObjectWithItsOwnCollider) {
    // A paddle body with a sticky zone on a child object: a chunk falling on the zone is heard
    // by the zone and the paddle, and the paddle can tell which of its colliders was struck.
    GameObject& paddle = engine->createObject("Paddle");
    paddle.label = "Paddle";
    paddle.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    paddle.addComponent<BoxCollider2D>().setSize({2.f, 0.4f});
    GameObject& zone = engine->createObject("Zone", &paddle);
    zone.label = "StickyOuter";
    zone.transform().setLocalPosition({1.25f, 0.f, 0.f});
    zone.addComponent<BoxCollider2D>().setSize({0.5f, 0.4f});
    auto& paddleLog = paddle.addComponent<ContactLog>(&log);
    zone.addComponent<ContactLog>(&log);

    GameObject& chunk = ball({1.25f, 1.f}, {0.f, -10.f}, "chunk");
    chunk.layer = 11;
    steps(20);
    EXPECT_NE(std::find(log.begin(), log.end(), "Zone enter chunk/Ball/11"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Paddle enter chunk/Ball/11"), log.end());
    ASSERT_EQ(paddleLog.enters.size(), 1u);
    EXPECT_EQ(&paddleLog.enters.front().ownCollider->gameObject(), &zone);
}

TEST_F(ContactsTest, ChildColliderCallbackMayDestroyTheBodysObjectAtOnce) {
    // The body's object is told after the child's; a child callback that removes the whole body
    // (its last behaviour, so nothing on the child is left to notice) must end the delivery.
    GameObject& paddle = engine->createObject("Paddle");
    paddle.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    paddle.addComponent<BoxCollider2D>().setSize({2.f, 0.4f});
    GameObject& zone = engine->createObject("Zone", &paddle);
    zone.transform().setLocalPosition({1.25f, 0.f, 0.f});
    zone.addComponent<BoxCollider2D>().setSize({0.5f, 0.4f});
    paddle.addComponent<ContactLog>(&log);
    zone.addComponent<OnEnter>([&](const Collision2D&) { destroyImmediate(&paddle); });
    const Ref<GameObject> paddleRef(paddle);
    ball({1.25f, 1.f}, {0.f, -10.f}, "chunk");
    steps(20);
    EXPECT_FALSE(paddleRef);
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactsTest, TriggersReportOverlapsWithoutPushing) {
    struct Case {
        const char* what;
        RigidbodyType2D type;
    };
    // A kinematic trigger must still see static blocks (a fire blast moved by its creator).
    const Case cases[] = {{"dynamic trigger", RigidbodyType2D::Dynamic}, {"kinematic trigger", RigidbodyType2D::Kinematic}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        log.clear();
        GameObject& block = hexBlock({0.f, 2.f}, {1.2f, 1.f}, "block");
        GameObject& blast = engine->createObject("blast");
        auto& body = blast.addComponent<Rigidbody2D>();
        body.setBodyType(k.type);
        auto& area = blast.addComponent<CircleCollider2D>();
        area.setRadius(0.3f);
        area.setTrigger(true);
        body.setVelocity({0.f, 10.f});
        blast.addComponent<ContactLog>(&log);
        block.addComponent<ContactLog>(&log);
        steps(60);
        EXPECT_EQ(std::count(log.begin(), log.end(), "blast trigger-enter block/Hex/0"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "block trigger-enter blast//0"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "blast trigger-exit block/Hex/0"), 1);
        EXPECT_GT(std::count(log.begin(), log.end(), "blast trigger-stay block/Hex/0"), 0);
        // It flew straight through at its own speed.
        EXPECT_NEAR(body.velocity().y, 10.f, 1e-4f);
        EXPECT_NEAR(blast.transform().position().y, 12.f, 0.05f);
        destroyImmediate(&block);
        destroyImmediate(&blast);
    }
}

}  // namespace
