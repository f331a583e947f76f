// The match controller's own rules that need no field: the skill event channel, the skill
// clocks and their reports, the pending type switches and the small helpers.
#include "match/MatchArena.h"

#include <tuple>

namespace {

using namespace twtest;
using tw::GameManage;
using tw::PowerUpState;

using Report = std::tuple<PowerUps, PowerUpState, float>;

// Drives a bare match controller through its public calls and compares what comes back over the
// static skill event channel. Listeners set up by record() append to the shared reports vector,
// which the tests clear or compare whole. Skill clocks are set through the test access class or
// run down with frames(), so no test needs a block or a level. Table tests rebuild the engine for
// their cases, and as listeners end with a match, record() has to follow the restart.
class GameManageTest : public MatchArena {
protected:
    // Records what the channel reports under a skill's name.
    GameManage::ListenerToken record(const char* name) {
        // The callback holds this, so it writes into the fixture of the running test. The token
        // may be dropped, as the listener stays registered without it.
        return GameManage::StartListening(name, [this](PowerUps p, PowerUpState s, float f) { reports.emplace_back(p, s, f); });
    }
    std::vector<Report> reports;
};

TEST_F(GameManageTest, ChannelDeliversToTheSkillsListenersInOrder) {
    arena();
    std::vector<int> order;
    GameManage::StartListening("EarthQuake", [&](PowerUps, PowerUpState, float) { order.push_back(1); });
    // Just the middle listener's token is kept: taking it out of 1, 2, 3 has to leave 1, 3, which
    // shows that removal does not reorder the rest.
    const auto second = GameManage::StartListening("EarthQuake", [&](PowerUps, PowerUpState, float) { order.push_back(2); });
    GameManage::StartListening("EarthQuake", [&](PowerUps, PowerUpState, float) { order.push_back(3); });
    record("WaterControlBall");
    GameManage::TriggerEvent(PowerUps::EarthQuake, PowerUpState::CoolDown, 10.f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    GameManage::StopListening("EarthQuake", second);
    // A name nobody listens to, with a token already used up, is accepted and changes nothing.
    GameManage::StopListening("NoSuchSkill", second);
    GameManage::TriggerEvent(PowerUps::EarthQuake, PowerUpState::CoolDown, 10.f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));
    // Nobody listens to this one: nothing happens.
    GameManage::TriggerEvent(PowerUps::FireBlast, PowerUpState::Active, 1.f);
    EXPECT_TRUE(reports.empty());
    GameManage::TriggerEvent(PowerUps::WaterControlBall, PowerUpState::Available, -1.f);
    EXPECT_EQ(reports, (std::vector<Report>{{PowerUps::WaterControlBall, PowerUpState::Available, -1.f}}));
}

TEST_F(GameManageTest, ANewMatchStartsWithNoListeners) {
    arena();
    record("EarthQuake");
    // The channel is reached through static calls, so its listeners could outlive the controller.
    // A new engine and match must drop them, or an old callback would report into the next match.
    restartArena();
    GameManage::TriggerEvent(PowerUps::EarthQuake, PowerUpState::CoolDown, 10.f);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GameManageTest, FirstLaunchAnnouncesTheActiveSkillsCooldown) {
    struct Case {
        std::vector<PowerUps> skills;
        std::vector<Report> expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{PowerUps::WaterExtraLife1, PowerUps::FireMassiveFireball}, {{PowerUps::FireMassiveFireball, PowerUpState::CoolDown, 45.f}}},
        {{PowerUps::EarthQuake}, {{PowerUps::EarthQuake, PowerUpState::CoolDown, 10.f}}},
    };
    for (const Case& c : cases) {
        // Restarting also drops the listeners of the case before, so recording again below does
        // not double the reports.
        restartArena(c.skills);
        reports.clear();
        record("FireMassiveFireball");
        record("EarthQuake");
        gm().launchBall();
        // The time the clock really has left: the launch comes a moment after the start.
        ASSERT_EQ(reports.size(), c.expected.size());
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(std::get<0>(reports[i]), std::get<0>(c.expected[i]));
            EXPECT_EQ(std::get<1>(reports[i]), std::get<1>(c.expected[i]));
            // The arena ran one frame before the launch, about 0.017 s, so 45 has become roughly
            // 44.98. The tolerance of 0.05 covers that.
            EXPECT_NEAR(std::get<2>(reports[i]), std::get<2>(c.expected[i]), 0.05f);
        }
        // Only the first launch does.
        reports.clear();
        // The first ball has already left, so a second one is needed for another launch.
        gm().spawnBall();
        gm().launchBall();
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(GameManageTest, PendingFireSwitchReportsWhenABlockUsesIt) {
    GameManage& g = arena({PowerUps::FireCreateFireElement});
    record("FireCreateFireElement");
    g.setNextHitSwitchHexFire(true);
    g.setNextHitSwitchHexFire(true);
    EXPECT_TRUE(reports.empty()) << "arming twice reports nothing";
    // Half a second passes between arming and use, so the clock check below can tell the two
    // moments apart: the cooldown starts at the use, not at the arming.
    frames(30);
    g.setNextHitSwitchHexFire(false);
    EXPECT_EQ(reports, (std::vector<Report>{{PowerUps::FireCreateFireElement, PowerUpState::CoolDown, 10.f}}));
    EXPECT_FLOAT_EQ(tw::GameManageTestAccess::lastCreateFireElement(g), eng::time().time());
    EXPECT_FALSE(g.checkCreateFireElement());
    // Disarming a switch that is not armed is no use of the skill, so the count stays at one
    // report.
    g.setNextHitSwitchHexFire(false);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(GameManageTest, BallControlSwitchReportsOnlyInsideItsWindow) {
    GameManage& g = arena({PowerUps::WaterControlBall});
    record("WaterControlBall");
    // With the window closed, neither direction of the switch may report.
    g.switchBallControl(true);
    g.switchBallControl(false);
    EXPECT_TRUE(reports.empty());
    // The access class hands out a writable reference, so the window opens here without a tap or a
    // wait.
    tw::GameManageTestAccess::ballControlAvailable(g) = true;
    g.switchBallControl(true);
    // Repeating the same state adds nothing: the four calls end in one Active and one Available
    // report.
    g.switchBallControl(true);
    g.switchBallControl(false);
    EXPECT_EQ(reports, (std::vector<Report>{{PowerUps::WaterControlBall, PowerUpState::Active, -1.f},
                                            {PowerUps::WaterControlBall, PowerUpState::Available, -1.f}}));
}

TEST_F(GameManageTest, ReadinessAndCooldowns) {
    GameManage& g = arena();
    EXPECT_FLOAT_EQ(g.getTimeBetween(PowerUps::FireMassiveFireball), 45.f);
    EXPECT_FLOAT_EQ(g.getTimeBetween(PowerUps::WaterControlBall), 10.f);
    EXPECT_FLOAT_EQ(g.getTimeBetween(PowerUps::FireBlast), 10.f);
    // Windowed skills count their cooldown from the start of the window.
    frames(60 * 20);
    const float t = eng::time().time();
    // The clock is moved back instead of waiting. Slow time must still be closed at 14.9 s and
    // open at 15.1 s, which puts its limit at 15 s with a margin for float rounding.
    tw::GameManageTestAccess::lastSlowTime(g) = t - 14.9f;
    EXPECT_FALSE(g.checkSlowTime());
    tw::GameManageTestAccess::lastSlowTime(g) = t - 15.1f;
    EXPECT_TRUE(g.checkSlowTime());
    // Tests the near side alone: 9.9 s after its start this skill is not ready yet.
    tw::GameManageTestAccess::lastHexPower(g) = t - 9.9f;
    EXPECT_FALSE(g.checkHexPower());
    // The extra-ball skill waits 20 s after the first launch.
    g.launchBall();
    EXPECT_FALSE(g.checkMultipleBalls());
}

TEST_F(GameManageTest, ADoubleTapFiresTheFirstReadySkillInDispatchOrder) {
    // Loadouts with two active skills (the shop allows one, a request any) show the order the
    // dispatch tries them in, and that ball control holds every tap while it is in the loadout.
    struct Case {
        const char* name;
        // Both switch rows list the skill that must win last, so a dispatch that simply followed
        // the loadout's order would fail them.
        std::vector<PowerUps> skills;
        bool ballControlWindowOpen;
        bool fireArmed, growthArmed;
        size_t balls;
    };
    const Case cases[] = {
        {"fire switch before growth switch", {PowerUps::GrowthCreateGrowthElement, PowerUps::FireCreateFireElement}, false,
         true, false, 1},
        {"growth switch before the extra ball", {PowerUps::ShadowMultipleBalls, PowerUps::GrowthCreateGrowthElement}, false,
         false, true, 1},
        {"ball control holds the tap", {PowerUps::ShadowMultipleBalls, PowerUps::WaterControlBall}, false, false, false, 1},
        {"inside its window ball control steers again", {PowerUps::ShadowMultipleBalls, PowerUps::WaterControlBall}, true,
         false, false, 1},
        {"the extra ball alone", {PowerUps::ShadowMultipleBalls}, false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManage& g = restartArena(c.skills);
        // The launch starts the extra ball's clock, so it has to come before the long wait.
        g.launchBall();
        // Past every first cooldown, the extra ball's 20 s included.
        frames(60 * 21);
        // Set after the wait, so that nothing during those 21 s can change the window the case
        // asks for.
        tw::GameManageTestAccess::ballControlAvailable(g) = c.ballControlWindowOpen;
        g.fireActiveSkill();
        EXPECT_EQ(g.getNextHitSwitchHexFire(), c.fireArmed);
        EXPECT_EQ(g.getNextHitSwitchHexGrowth(), c.growthArmed);
        EXPECT_EQ(g.getBallInstances().size(), c.balls);
        // One ball means the extra ball was not spent and its clock is still run down; two mean
        // the tap used it and the cooldown began. The first row has no such skill in its loadout
        // and still expects ready, so the answer does not depend on the loadout.
        EXPECT_EQ(g.isSkillReady(PowerUps::ShadowMultipleBalls), c.balls == 1);
    }
}

TEST_F(GameManageTest, HitCountAndVectorRotation) {
    GameManage& g = arena();
    EXPECT_EQ(g.addBallHit(), 1);
    EXPECT_EQ(g.addBallHit(), 2);
    EXPECT_EQ(g.getBallHitCount(), 2);
    // Angles are in degrees and turn counter-clockwise: (1, 0) by 90 gives (0, 1). The cosine of
    // 90 degrees is not exactly zero in floats, hence the tolerance.
    const eng::Vector2 r = GameManage::rotateVectorBy({1.f, 0.f}, 90.f);
    EXPECT_NEAR(r.x, 0.f, 1e-6f);
    EXPECT_NEAR(r.y, 1.f, 1e-6f);
    // Turning (0, 1) by 45 gives (-sin 45, cos 45), about (-0.707, 0.707).
    const eng::Vector2 l = GameManage::rotateVectorBy({0.f, 1.f}, 45.f);
    EXPECT_NEAR(l.x, -0.70710678f, 1e-6f);
    EXPECT_NEAR(l.y, 0.70710678f, 1e-6f);
}

}  // namespace
