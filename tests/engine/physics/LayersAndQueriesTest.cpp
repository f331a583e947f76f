// The collision matrix, ignoring particular pairs, and the point query's choice among overlaps.
#include "PhysicsFixture.h"

#include "engine/GameObject.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class LayersAndQueriesTest : public twtest::PhysicsFixture {
protected:
    // Fires a ball at a block and says whether it bounced back.
    bool bounces(GameObject& b) {
        steps(40);
        return rb(b).velocity().y < 0.f;
    }
};

TEST_F(LayersAndQueriesTest, MatrixDecidesWhichLayersMeet) {
    struct Case {
        int ballLayer;
        int blockLayer;
        bool collide;
    };
    physics().setLayerCollision(12, 0, false);
    physics().setLayerCollision(11, 8, false);
    const Case cases[] = {{8, 0, true}, {12, 0, false}, {11, 8, false}, {11, 0, true}, {31, 31, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "layers " << k.ballLayer << "/" << k.blockLayer);
        GameObject& block = hexBlock({0.f, 2.f});
        block.layer = k.blockLayer;
        GameObject& b = ball({0.f, 0.f}, {0.f, 8.f});
        b.layer = k.ballLayer;
        EXPECT_EQ(bounces(b), k.collide);
        EXPECT_EQ(physics().getLayerCollision(k.blockLayer, k.ballLayer), k.collide);
        destroyImmediate(&block);
        destroyImmediate(&b);
    }
}

TEST_F(LayersAndQueriesTest, LayerChangeTakesEffectAtTheNextStep) {
    // A resting ball on layer 12 overlaps nothing it collides with; launched onto 8 it does.
    physics().setLayerCollision(12, 0, false);
    hexBlock({0.f, 0.4f});
    GameObject& b = ball({0.f, 0.f}, {0.f, 1.f});
    b.layer = 12;
    std::vector<std::string> log;
    b.addComponent<twtest::ContactLog>(&log);
    steps(3);
    EXPECT_TRUE(log.empty());
    b.layer = 8;
    steps(1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "ball enter hex/Hex/0");
}

TEST_F(LayersAndQueriesTest, ALayerChangedWhileTheBodyIsOffTakesEffectWhenItComesBack) {
    // The world steps on meanwhile (other layer changes come and go) before the ball is back.
    struct Case {
        const char* name;
        bool wholeObject;  // the object switched off, or only its body
        int stepsOff;
    };
    const Case cases[] = {{"body off, no step", false, 0}, {"body off, steps", false, 10},
                          {"object off, steps", true, 10}};
    physics().setLayerCollision(5, 0, false);
    wall("Top", {0.f, 3.f}, {12.f, 1.f});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject& b = ball({0.f, 0.f}, {0.f, 10.f});
        b.layer = 5;
        steps(1);
        const auto off = [&](bool on) {
            if (k.wholeObject) {
                b.setActive(on);
            } else {
                rb(b).setEnabled(on);
            }
        };
        off(false);
        b.layer = 0;
        steps(k.stepsOff);
        b.transform().setPosition({0.f, 0.f, 0.f});
        off(true);
        rb(b).setVelocity({0.f, 10.f});
        EXPECT_TRUE(bounces(b)) << "on layer 0 it meets the wall";
        destroyImmediate(&b);
    }
}

TEST_F(LayersAndQueriesTest, IgnoredPairPassesThroughAndCanBeRestored) {
    GameObject& block = hexBlock({0.f, 2.f});
    GameObject& b = ball({0.f, 0.f}, {0.f, 8.f});
    auto& bc = *b.getComponent<Collider2D>();
    auto& hc = *block.getComponent<Collider2D>();
    physics().ignoreCollision(bc, hc);
    EXPECT_TRUE(physics().isIgnoringCollision(hc, bc));
    EXPECT_FALSE(bounces(b));
    EXPECT_GT(b.transform().position().y, 3.f);
    physics().ignoreCollision(bc, hc, false);
    rb(b).setVelocity({0.f, -8.f});
    EXPECT_TRUE(rb(b).velocity().y < 0.f);
    steps(40);
    // Coming back down it meets the block again and bounces up.
    EXPECT_GT(rb(b).velocity().y, 0.f);
}

TEST_F(LayersAndQueriesTest, IgnoringATouchingPairSeparatesItWithAnExit) {
    physics().setGravity({0.f, -9.81f});
    GameObject& floor = wall("Floor", {0.f, -1.f}, {6.f, 1.f});
    floor.getComponent<Collider2D>()->setMaterial({0.4f, 0.f});
    GameObject& b = ball({0.f, -0.3f});
    b.getComponent<Collider2D>()->setMaterial({0.4f, 0.f});
    std::vector<std::string> log;
    b.addComponent<twtest::ContactLog>(&log);
    steps(5);
    ASSERT_FALSE(log.empty());
    physics().ignoreCollision(*b.getComponent<Collider2D>(), *floor.getComponent<Collider2D>());
    steps(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ball exit Floor/Border/0"), 1);
    steps(20);
    EXPECT_LT(b.transform().position().y, -1.f);
}

TEST_F(LayersAndQueriesTest, PointQueryPrefersWhatCoversABlock) {
    // Walls are built before blocks, balls come and go during play.
    GameObject& w = wall("Left", {-5.f, 0.f}, {2.f, 4.f});
    GameObject& blockUnderWall = hexBlock({-5.f, 0.f}, {1.2f, 1.f}, "under-wall");
    GameObject& block = hexBlock({0.f, 0.f});
    GameObject& lone = hexBlock({2.4f, 0.f}, {1.2f, 1.f}, "lone");
    GameObject& b = ball({0.f, 0.f});
    (void)blockUnderWall;
    struct Case {
        Vector2 at;
        GameObject* want;
    };
    const Case cases[] = {
        {{0.f, 0.f}, &b},         // a ball over a block hides it
        {{0.5f, 0.f}, &block},    // beside the ball the block is found
        {{-5.f, 0.f}, &w},        // a wall over a block hides it
        {{2.4f, 0.f}, &lone},     // a block alone
        {{2.4f, 0.45f}, &lone},   // near its top corner
        {{2.4f, 0.6f}, nullptr},  // above its top corner
        {{1.2f, -3.f}, nullptr},  // nothing there
    };
    for (const Case& k : cases) {
        Collider2D* hit = physics().overlapPoint(k.at);
        EXPECT_EQ(hit ? &hit->gameObject() : nullptr, k.want) << "at " << k.at.x << ", " << k.at.y;
    }
    // The layer mask narrows the search.
    b.layer = 8;
    Collider2D* onlyBlocks = physics().overlapPoint({0.f, 0.f}, 1u << 0);
    EXPECT_EQ(onlyBlocks ? &onlyBlocks->gameObject() : nullptr, &block);
    std::vector<Collider2D*> all;
    EXPECT_EQ(physics().overlapPointAll({0.f, 0.f}, all), 2);
}

TEST_F(LayersAndQueriesTest, PointQuerySeesABallWhereCodeJustPutIt) {
    GameObject& block = hexBlock({0.f, 0.f});
    GameObject& b = ball({4.f, 0.f});
    steps(1);
    b.transform().setPosition({0.f, 0.f, 0.f});
    Collider2D* hit = physics().overlapPoint({0.f, 0.f});
    EXPECT_EQ(hit ? &hit->gameObject() : nullptr, &b);
    (void)block;
}

}  // namespace
