// A ball touching a block: the contact steps in their order, the damage rule's combo and the
// points the controller is told about, the heavy ball's strength and shadow balls ageing.
#include "blocks/BlockFixture.h"

#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <limits>
#include <tuple>

using namespace eng;
using tw::HexType;
using tw::PowerUps;
using tw::PowerUpState;

namespace {

class HexContactTest : public twtest::BlockFixture {};

// One row of the table: the block, the skills, the ball and the pending switches before the
// contact, then what is expected after it. A trailing underscore marks the expected value, so
// health and health_ are the same quantity before and after.
struct ContactCase {
    const char* name;
    HexType type;
    int health;
    std::vector<PowerUps> skills;
    bool poisonedBall;
    bool fireSwitchPending;
    bool growthSwitchPending;
    // After the one contact:
    int health_;
    HexType type_;
    bool poisoned_;
    float combo_;
    int score_;
    bool dying_;
    bool switchStillPending_;
};

// Each of these adds 1 to a ball's basic damage of 1. One of them takes 3 health to 1, and all
// three take 4 health to 0.
const PowerUps kDamageUps[] = {PowerUps::FireBallDamageUp1, PowerUps::FireBallDamageUp2, PowerUps::PoisonBallDamageUp};

TEST_F(HexContactTest, OneContactFollowsTheStepsInOrder) {
    const std::vector<PowerUps> all3(std::begin(kDamageUps), std::end(kDamageUps));
    // A killing hit pays the block's points instead of the hit points, so the row to zero expects
    // 55 and not 66. A switch that changes the block replaces the damage: the water block keeps
    // its 1 health and the combo stays at 1, giving 10 points. On a block that is already fire the
    // switch is not used up and the hit does its ordinary damage.
    const ContactCase cases[] = {
        // Combo is raised by the damage before the hit points are awarded: 10 x 1.1.
        {"plain hit", HexType::FireBiome, 3, {}, false, false, false, 2, HexType::FireBiome, false, 1.1f, 11, false, false},
        {"one damage skill", HexType::FireBiome, 3, {PowerUps::FireBallDamageUp2}, false, false, false, 1, HexType::FireBiome, false, 1.1f, 11, false, false},
        // Below 0: no combo, no hit points, the block's 50 at combo 1.
        {"damage skills past zero", HexType::FireBiome, 2, all3, false, false, false, -2, HexType::FireBiome, false, 1.f, 50, true, false},
        // Exactly 0: one combo step, then the block's points at 1.1.
        {"damage skills to zero", HexType::EarthBiome, 4, all3, false, false, false, 0, HexType::EarthBiome, false, 1.1f, 55, true, false},
        // A poisoned block waits for its poison: no damage, no combo, still the hit points.
        {"poisoned ball, fresh biome block", HexType::FireBiome, 3, {}, true, false, false, 3, HexType::FireBiome, true, 1.f, 10, false, false},
        {"poisoned ball, earth block", HexType::Earth, 3, {}, true, false, false, 2, HexType::Earth, true, 1.1f, 11, false, false},
        {"poisoned ball, water block", HexType::Water, 3, {}, true, false, false, 2, HexType::Water, false, 1.1f, 11, false, false},
        {"fire switch on a fire block", HexType::Fire, 2, {}, false, true, false, 1, HexType::Fire, false, 1.1f, 11, false, true},
        {"fire switch on another block", HexType::WaterBiome, 1, {}, false, true, false, 1, HexType::Fire, false, 1.f, 10, false, false},
        {"growth switch gives 3 health", HexType::FireBiome, 1, {}, false, false, true, 3, HexType::Growth, false, 1.f, 10, false, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Score, combo and pending switches belong to the match, so each row needs a new one; a
        // combo of 1.1 left over from one row would change the points of the next.
        fresh();
        match({{c.type, c.health, {0, 0, 0}}}, c.skills);
        tw::Ball& b = ball();
        b.isPoisoned = c.poisonedBall;
        if (c.fireSwitchPending) gm().setNextHitSwitchHexFire(true);
        if (c.growthSwitchPending) gm().setNextHitSwitchHexGrowth(true);
        const int hitsBefore = gm().getBallHitCount();

        hit(hex(0), b);

        EXPECT_EQ(gm().getBallHitCount(), hitsBefore + 1);
        EXPECT_EQ(hex(0).getHealth(), c.health_);
        EXPECT_EQ(hex(0).getHexType(), c.type_);
        EXPECT_EQ(hex(0).getPoisoned(), c.poisoned_);
        EXPECT_FLOAT_EQ(gm().getCurrentCombo(), c.combo_);
        EXPECT_EQ(gm().getScore(), c.score_);
        EXPECT_EQ(hex(0).isDying(), c.dying_);
        // A row sets at most one of the two switches, so one expected value covers both.
        EXPECT_EQ(gm().getNextHitSwitchHexFire() || gm().getNextHitSwitchHexGrowth(), c.switchStillPending_);
        EXPECT_EQ(hex(0).lastBallToContact.get(), &b.gameObject());
    }
}

TEST_F(HexContactTest, OnlyBallsCount) {
    match({{HexType::FireBiome, 3, {0, 0, 0}}});
    GameObject& rock = engine->createObject("Rock");
    rock.label = "Paddle";
    auto& col = rock.addComponent<BoxCollider2D>();
    // The collider is the one thing filled in, so the block must turn the contact away on that
    // alone.
    Collision2D c;
    c.collider = &col;
    hex(0).onCollisionEnter2D(c);
    EXPECT_EQ(hex(0).getHealth(), 3);
    EXPECT_EQ(gm().getBallHitCount(), 0);
}

TEST_F(HexContactTest, PoisonBlockPoisonsTheBallAndPoisonedBlockDiesAfterThreeSeconds) {
    match({{HexType::Poison, 3, {0, 0, 0}}, {HexType::FireBiome, 3, {3, 0, 0}}});
    tw::Ball& b = ball();
    hit(hex(0), b);
    EXPECT_TRUE(b.isPoisoned);

    // The same ball goes on to the second block and carries the poison picked up from the first.
    hit(hex(1), b);
    ASSERT_TRUE(hex(1).getPoisoned());
    EXPECT_EQ(hex(1).bodyRenderer()->color, tw::Hex::kPoisonTint);
    // Taken after both contacts, so the rise checked at the end comes from the poison death and
    // not from the hits.
    const int scoreBefore = gm().getScore();
    frames(170);  // 2.83 s of game time
    EXPECT_TRUE(alive(1));
    EXPECT_FALSE(hex(1).isDying());
    // 170 + 15 frames are 3.08 s, so the block has to die between 2.83 s and 3.08 s.
    frames(15);
    EXPECT_FALSE(alive(1));
    EXPECT_GT(gm().getScore(), scoreBefore);
}

TEST_F(HexContactTest, HeavyBallSpendsItsStrengthAndReportsIt) {
    match({{HexType::FireBiome, 3, {0, 0, 0}}, {HexType::FireBiome, 3, {3, 0, 0}}, {HexType::FireBiome, 3, {-3, 0, 0}}},
          {PowerUps::EarthHeavyBall});
    std::vector<std::tuple<PowerUps, PowerUpState, float>> reports;
    // Registered before the first hit, since each of the three contacts below is expected to send
    // one report.
    tw::GameManage::StartListening("EarthHeavyBall", [&](PowerUps p, PowerUpState s, float v) { reports.emplace_back(p, s, v); });

    tw::Ball& b = ball({0.f, -3.f}, {3.f, 4.f});
    b.passThroughStrengthLeft = 2;
    hit(hex(0), b);
    EXPECT_TRUE(hex(0).isDying()) << "the first block dies outright";
    // The ball keeps 80 % of its velocity from before the contact: (3, 4) becomes (2.4, 3.2), a
    // speed of 5 falling to 4.
    EXPECT_NEAR(b.rb->velocity().x, 2.4f, 1e-5f);
    EXPECT_NEAR(b.rb->velocity().y, 3.2f, 1e-5f);

    // No physics step runs between these hits, so the velocity before the contact is set by hand;
    // 80 % of 5 gives the 4 expected below.
    b.prevVelocity = {0.f, 5.f};
    hit(hex(1), b);
    EXPECT_TRUE(hex(1).isDying()) << "strength 1 left: this one dies outright too";
    EXPECT_NEAR(b.rb->velocity().y, 4.f, 1e-5f);

    hit(hex(2), b);
    EXPECT_FALSE(hex(2).isDying());
    EXPECT_EQ(hex(2).getHealth(), 2) << "no strength left: ordinary damage";

    // The value is the strength left: 2 - 1 = 1 is still Active, the second hit brings it to 0 and
    // CoolDown, and the third, with nothing left to spend, reports CoolDown and 0 again.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], std::make_tuple(PowerUps::EarthHeavyBall, PowerUpState::Active, 1.f));
    EXPECT_EQ(reports[1], std::make_tuple(PowerUps::EarthHeavyBall, PowerUpState::CoolDown, 0.f));
    EXPECT_EQ(reports[2], std::make_tuple(PowerUps::EarthHeavyBall, PowerUpState::CoolDown, 0.f));
}

TEST_F(HexContactTest, ShadowBallIsRemovedAtItsLifetime) {
    // With 9 health the block outlasts the three contacts, so a dying block plays no part in the
    // result.
    match({{HexType::FireBiome, 9, {0, 0, 0}}});
    tw::Ball& b = ball();
    b.isShadowBall = true;
    b.shadowLifetime = 3;
    // A reference that empties when its object is destroyed; the plain reference b must not be
    // used after the frame below.
    Ref<GameObject> ballRef(b.gameObject());
    hit(hex(0), b);
    hit(hex(0), b);
    EXPECT_EQ(b.age, 2);
    EXPECT_FALSE(b.gameObject().isDestroying());
    hit(hex(0), b);
    EXPECT_EQ(b.age, 3);
    // The third contact only asks for the removal; the ball is gone once a frame has run.
    frames(1);
    EXPECT_FALSE(ballRef) << "removed on its third block contact";
}

TEST_F(HexContactTest, ARealBallBouncingOffABlockDamagesIt) {
    match({{HexType::FireBiome, 3, {0, 5, 0}}});
    const Vector3 target = hex(0).transform().position();
    ball({target.x, target.y - 3.f}, {0.f, 9.f});
    // At speed 9 the gap of 3 units closes in about 20 frames, so 60 are ample. Stopping at the
    // first loss of health keeps a later bounce out of the count.
    for (int i = 0; i < 60 && hex(0).getHealth() == 3; ++i) frames(1);
    EXPECT_EQ(hex(0).getHealth(), 2);
    EXPECT_EQ(gm().getBallHitCount(), 1);
}

// A level handed to the match past the level rules: damage at the bottom of the health range
// used to wrap round to the top, leaving a block no ball could ever break.
TEST_F(HexContactTest, DamageAtTheBottomOfTheHealthRangeDoesNotWrap) {
    // The lowest 32-bit value is -2147483648. Taking 3 from it does not fit, and a wrapped result
    // would be 2147483645, a block with nearly the highest health there is. The health must stay
    // at the lowest value and the block must die.
    match({{HexType::FireBiome, std::numeric_limits<int32_t>::min(), {0, 5, 0}}});
    hex(0).removeHealth(3);
    EXPECT_EQ(hex(0).getHealth(), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(hex(0).isDying());
}

}  // namespace
