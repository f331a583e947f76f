// The element death effects in a real match: the Fire burst and its chains, the Earth chunk, the
// Water spin and its aimed release, the Shadow fog's arrival.
#include "scenes/FieldFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace twtest {
namespace {

using eng::Vector2;
using eng::Vector3;
using eng::Vector3Int;
using tw::HexType;

class DeathEffectsTest : public FieldFixture {
protected:
    void kill(Vector3Int cell) {
        tw::Hex* h = hexAt(cell);
        ASSERT_NE(h, nullptr);
        h->removeHealth(h->getHealth());
    }
    int healthAt(Vector3Int cell) {
        tw::Hex* h = hexAt(cell);
        return h ? h->getHealth() : 0;
    }
};

TEST_F(DeathEffectsTest, AFireBlockWithNoNeighboursBurstsIntoNothingAndIsGone) {
    startMatch(fixtureLevel({{{0, 6, 0}, HexType::Fire}, {{4, 0, 0}, HexType::FireBiome}}, 2));
    hexAt({0, 6, 0})->removeHealth(2);
    frames(1);
    ASSERT_EQ(all<tw::FireDeathEffect>().size(), 1u);
    seconds(0.6f);
    EXPECT_TRUE(all<tw::FireDeathEffect>().empty());
    EXPECT_EQ(healthAt({4, 0, 0}), 2);
}

TEST_F(DeathEffectsTest, TheBigExplosionHurtsEighteenBlocksAndAFireNeighbourExplodesHalfASecondLater) {
    // A Fire block with both rings full: its east neighbour is a Fire block of 1 health, all the
    // others plain blocks of 3; one more plain block stands beyond the first rings but in the
    // neighbour's.
    const Vector3Int centre{0, 6, 0}, neighbour{1, 6, 0}, beyond{3, 6, 0};
    std::vector<std::pair<Vector3Int, HexType>> blocks{{centre, HexType::Fire}, {beyond, HexType::FireBiome}};
    std::vector<Vector3Int> rings;
    for (int d = 1; d <= 2; ++d) {
        for (const Vector3Int& o : tw::hexRingOffsets(d, false)) rings.push_back({centre.x + o.x, centre.y + o.y, 0});
    }
    ASSERT_EQ(rings.size(), 18u);
    for (const Vector3Int& c : rings) blocks.push_back({c, c == neighbour ? HexType::Fire : HexType::FireBiome});
    tw::LevelData level = fixtureLevel(blocks, 3);
    for (auto& h : level.hexData) {
        if (h.cellLocation == neighbour) h.health = 1;
    }
    startMatch(level, {PowerUps::FireExplosionUp});

    kill(centre);
    seconds(0.45f);
    for (const Vector3Int& c : rings) EXPECT_EQ(healthAt(c), c == neighbour ? 1 : 3) << "before the fuse ends";
    seconds(0.1f);
    int hurt = 0;
    for (const Vector3Int& c : rings) hurt += (c == neighbour ? healthAt(c) == 0 : healthAt(c) == 2);
    EXPECT_EQ(hurt, 18) << "every block of both rings lost one health";
    EXPECT_EQ(healthAt(beyond), 3);
    // The neighbour's own burst, half a second after its death, reaches one cell further.
    seconds(0.4f);
    EXPECT_EQ(healthAt(beyond), 3);
    seconds(0.15f);
    EXPECT_EQ(healthAt(beyond), 2);
    EXPECT_EQ(healthAt({2, 6, 0}), 1) << "in both bursts' rings";
}

TEST_F(DeathEffectsTest, AnEarthChunkClearsItsNeighboursAndCrushesAColumnOfThreeWhateverTheirHealth) {
    const tw::LevelData level = fixtureLevel({{{0, 10, 0}, HexType::Earth},
                                              {{-1, 10, 0}, HexType::FireBiome},
                                              {{1, 10, 0}, HexType::FireBiome},
                                              {{0, 8, 0}, HexType::FireBiome},
                                              {{0, 6, 0}, HexType::FireBiome},
                                              {{0, 4, 0}, HexType::FireBiome}},
                                             9);
    startMatch(level);
    paddleAside();
    hexAt({0, 10, 0})->removeHealth(9);
    frames(2);
    const auto chunks = all<tw::EarthDeathEffect>();
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0]->gameObject().layer, tw::kEarthChunkLayer);
    eng::Ref<tw::EarthDeathEffect> chunk = chunks[0];
    float fastestUp = 0.f;
    for (int f = 0; f < 60 * 8 && chunk; ++f) {
        frames(1);
        // Killing a block never throws it back up.
        if (chunk) fastestUp = std::max(fastestUp, chunk->rb->velocity().y);
    }
    EXPECT_LT(fastestUp, 1e-3f);
    EXPECT_FALSE(chunk) << "gone below the field";
    EXPECT_NE(hexAt({-1, 10, 0}), nullptr) << "the neighbours beside it stand";
    EXPECT_NE(hexAt({1, 10, 0}), nullptr);
    for (int y : {8, 6, 4}) EXPECT_EQ(hexAt({0, y, 0}), nullptr) << "row " << y;
}

TEST_F(DeathEffectsTest, AChunkEndsOnThePaddleUnlessTheBounceSkillSendsItUpOnce) {
    struct Case {
        std::vector<PowerUps> skills;
        bool bounces;
    };
    for (const Case& k : {Case{{}, false}, Case{{PowerUps::EarthElementPaddleBounce}, true}}) {
        restart();
        startMatch(fixtureLevel({{{0, -8, 0}, HexType::Earth}}), k.skills);
        hexAt({0, -8, 0})->removeHealth(1);
        frames(1);
        eng::Ref<tw::EarthDeathEffect> chunk = all<tw::EarthDeathEffect>().at(0);
        int touches = 0;
        bool wentUp = false;
        for (int f = 0; f < 60 * 14 && chunk; ++f) {
            frames(1);
            if (chunk && chunk->hitPaddle && !wentUp) {
                touches = 1;
                wentUp = chunk->rb->velocity().y > 0.f;
            }
        }
        EXPECT_FALSE(chunk) << k.bounces;
        EXPECT_EQ(wentUp, k.bounces);
        EXPECT_EQ(touches, k.bounces ? 1 : 0);
        EXPECT_TRUE(paddle().getComponent<tw::Paddle>()->isStunned) << "an earth chunk stuns the paddle";
    }
}

TEST_F(DeathEffectsTest, AChunkEndsOnTheFallOutBarrierInsteadOfRestingThere) {
    startMatch(fixtureLevel({{{0, -6, 0}, HexType::Earth}}), {PowerUps::EarthFallOutBarrier});
    paddleAside();
    hexAt({0, -6, 0})->removeHealth(1);
    frames(1);
    eng::Ref<tw::EarthDeathEffect> chunk = all<tw::EarthDeathEffect>().at(0);
    seconds(6.f);
    EXPECT_FALSE(chunk);
    EXPECT_NE(engine->find("FallOutBarrier"), nullptr) << "the barrier is kept for a ball";
}

class WaterSpinTest : public DeathEffectsTest {
protected:
    // A Water block high in the middle and the ball coming up into it from below.
    tw::Ball& breakWater(std::vector<PowerUps> skills = {}, int farHealth = 1) {
        // A block far off keeps the match going once the Water block is gone.
        tw::LevelData level = fixtureLevel({{{0, 6, 0}, HexType::Water}, {{4, 0, 0}, HexType::FireBiome}});
        level.hexData[1].health = farHealth;
        startMatch(level, std::move(skills));
        const Vector3 c = cellCentre({0, 6, 0});
        tw::Ball& b = ballInPlay({c.x, c.y - 1.5f}, {0.f, 9.f});
        for (int f = 0; f < 60 && hexAt({0, 6, 0}); ++f) frames(1);
        return b;
    }
};

TEST_F(WaterSpinTest, TheBallThatBrokeTheBlockSpinsTenToElevenTurnsForASecondAndIsShotOutwards) {
    tw::Ball& b = breakWater();
    eng::Ref<tw::Ball> ball = &b;
    const auto effects = all<tw::WaterDeathEffect>();
    ASSERT_EQ(effects.size(), 1u);
    eng::Ref<tw::WaterDeathEffect> effect = effects[0];
    EXPECT_TRUE(ball->isCaptured());
    EXPECT_GE(effect->numSpins, 10.f);
    EXPECT_LE(effect->numSpins, 11.f);
    const Vector3 centre = effect->transform().position();
    int frameCount = 0;
    while (effect && frameCount < 120) {
        // Held on the circle, whatever the physics steps in between would do to a stopped ball.
        if (effect->ballCapturedTime > 0.f) {
            EXPECT_NEAR(Vector3::distance(ball->transform().position(), centre), 0.25f, 1e-3f) << frameCount;
        }
        frames(1);
        ++frameCount;
    }
    EXPECT_NEAR(frameCount, 61, 2) << "one second of spin";
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->isCaptured());
    // Shot in the release frame, before any physics step: it is still where the spin left it.
    const Vector2 out = (ball->transform().position() - centre).xy();
    const Vector2 v = ball->rb->velocity();
    EXPECT_NEAR(v.magnitude(), 12.f, 0.01f) << "the release impulse";
    EXPECT_GT(Vector2::dot(v.normalized(), out.normalized()), 0.999f) << "outwards, from its last place on the circle";
}

TEST_F(WaterSpinTest, WithThePickTheBallWaitsAtTheCentreAndAnAimStraightUpSendsItUp) {
    tw::Ball& b = breakWater({PowerUps::WaterPickElementDirection});
    eng::Ref<tw::Ball> ball = &b;
    ASSERT_TRUE(gm().isPickingWaterElementDirection());
    EXPECT_EQ(eng::time().timeScale(), 0.f) << "the game stops while the player aims";
    const Vector3 centre = cellCentre({0, 6, 0});
    frames(30);
    EXPECT_NEAR(Vector3::distance(ball->transform().position(), centre), 0.f, 1e-4f);
    // The player drags above the effect (90 degrees) and double-taps.
    press({centre.x, centre.y + 3.f});
    moveTo({centre.x + 0.001f, centre.y + 3.f});
    EXPECT_NEAR(gm().getWaterElementAngle(), 90.f, 0.1f);
    doubleTap(6, {centre.x, centre.y + 3.f});
    EXPECT_FALSE(gm().isPickingWaterElementDirection());
    EXPECT_EQ(eng::time().timeScale(), 1.f);
    ASSERT_TRUE(ball);
    const Vector2 v = ball->rb->velocity();
    EXPECT_NEAR(v.x, 0.f, 0.05f);
    EXPECT_GT(v.y, 10.f);
}

// A boss formation moves its blocks over the spot where a Water block died while the ball spins
// there: let go inside a block, the ball crawled through it (the soak's inBlock on Water 6).
TEST_F(WaterSpinTest, ABallLetGoUnderABlockThatMovedOverTheSpinComesOutBesideIt) {
    // The block that comes over takes the spinning ball's touches and stays.
    tw::Ball& b = breakWater({}, 100);
    eng::Ref<tw::Ball> ball = &b;
    const auto effects = all<tw::WaterDeathEffect>();
    ASSERT_EQ(effects.size(), 1u);
    eng::Ref<tw::WaterDeathEffect> effect = effects[0];
    const Vector3 centre = effect->transform().position();
    tw::Hex* over = hexAt({4, 0, 0});
    ASSERT_NE(over, nullptr);
    over->transform().setPosition(centre);
    for (int f = 0; f < 120 && effect; ++f) frames(1);
    ASSERT_FALSE(effect) << "released";
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->isCaptured());
    std::vector<eng::Collider2D*> under;
    eng::physics().overlapPointAll(ball->transform().position().xy(), under);
    for (const eng::Collider2D* c : under) {
        const eng::Rigidbody2D* body = c->attachedRigidbody();
        EXPECT_FALSE((body ? body->gameObject() : c->gameObject()).getComponent<tw::Hex>() && !c->isTrigger())
            << "the ball's centre is inside the block at " << ball->transform().position().x << ", "
            << ball->transform().position().y;
    }
    // Still shot out by the release.
    EXPECT_GT(ball->rb->velocity().magnitude(), 10.f);
}

TEST_F(WaterSpinTest, ABallRestingOnThePaddleIsNeverCaught) {
    startMatch(fixtureLevel({{{0, 6, 0}, HexType::Water}, {{4, 0, 0}, HexType::FireBiome}}));
    tw::Hex* h = hexAt({0, 6, 0});
    h->lastBallToContact = &ball().gameObject();
    const Vector3 resting = ball().transform().position();
    h->removeHealth(1);
    frames(2);
    EXPECT_TRUE(all<tw::WaterDeathEffect>().empty());
    EXPECT_FALSE(ball().isCaptured());
    EXPECT_EQ(ball().transform().position(), resting);
    EXPECT_TRUE(gm().isReadyToLaunchBall());
}

TEST_F(DeathEffectsTest, AShadowDeathBringsTheFogHalfASecondLaterUnlessThePaddleForbidsIt) {
    for (bool forbidden : {false, true}) {
        restart();
        std::vector<PowerUps> skills;
        if (forbidden) skills.push_back(PowerUps::ShadowDisableShadow);
        startMatch(fixtureLevel({{{0, 6, 0}, HexType::Shadow}, {{3, 3, 0}, HexType::FireBiome}}), skills);
        hexAt({0, 6, 0})->removeHealth(1);
        seconds(0.45f);
        EXPECT_FALSE(gm().isShadowOn());
        seconds(0.1f);
        EXPECT_EQ(gm().isShadowOn(), !forbidden);
        EXPECT_TRUE(all<tw::ShadowDeathEffect>().empty());
    }
}

}  // namespace
}  // namespace twtest
