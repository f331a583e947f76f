// The skills that fire every so many ball hits, and the worm hole, on the real Game screen. The
// hits are counted as a block counts them (addBallHit), without a ball having to fly there.
#include "blocks/Hex.h"
#include "scenes/MatchFixture.h"
#include "scenes/SkillRecorder.h"

namespace {

using namespace twtest;
using tw::GameManage;
using tw::PowerUpState;

// Each test starts a match with the skills under test, feeds hits in by hand and reads the outcome
// from two sides: the reports the skill sends out, gathered by the recorder, and the state of the
// match itself, such as balls, trails and labelled objects. Frames are run only where a skill has
// to time out or a ball has to get moving, so a hit's effect is checked straight after the call.
// The worm hole tests count no hits: they call the jump directly and look at the ball and the
// blocks.
class MatchHitSkillsTest : public MatchFixture {
protected:
    size_t labelled(const char* label) {
        std::vector<eng::GameObject*> out;
        engine->findObjectsWithLabel(label, out);
        return out.size();
    }
    // Told which skill to follow after the match has started and before the first hit, so index 0
    // of its reports belongs to hit 1.
    SkillRecorder rec;
};

TEST_F(MatchHitSkillsTest, FireBlastCountsTwoOneThreeAndLeavesEveryThirdHit) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::FireBlast});
    rec.listen("FireBlast");
    std::vector<int> firedAt;
    for (int h = 1; h <= 9; ++h) {
        // Taken afresh before each hit, so a blast left by an earlier hit is not counted as a new
        // one.
        const size_t before = labelled("FireBlast");
        g.addBallHit();
        if (labelled("FireBlast") > before) firedAt.push_back(h);
    }
    // The firing hit already reports the restarted count: hit 3 gives 3, not 0.
    EXPECT_EQ(rec.progress(), (std::vector<float>{2, 1, 3, 2, 1, 3, 2, 1, 3}));
    EXPECT_EQ(firedAt, (std::vector<int>{3, 6, 9}));
}

TEST_F(MatchHitSkillsTest, ShadowBallComesAtHitSevenAndNeverWithThreeBallsLive) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::ShadowXHitsShadowBall});
    rec.listen("ShadowXHitsShadowBall");
    for (int h = 1; h <= 6; ++h) g.addBallHit();
    EXPECT_EQ(g.getBallInstances().size(), 1u);
    g.addBallHit();
    ASSERT_EQ(g.getBallInstances().size(), 2u);
    EXPECT_TRUE(g.getBallInstances()[1]->isShadowBall);
    // The firing hit reports 6, one less than the 7 hits the first ball took.
    EXPECT_EQ(rec.progress().back(), 6.f);
    // A third ball: from now on none comes, and the count runs below 0.
    g.spawnNewBall(false);
    for (int h = 8; h <= 16; ++h) g.addBallHit();
    EXPECT_EQ(g.getBallInstances().size(), 3u);
    // The count was 6 at hit 7 and drops by one a hit: 0 at hit 13, -3 at hit 16.
    EXPECT_EQ(rec.progress().back(), 7.f + 6.f - 16.f);
}

TEST_F(MatchHitSkillsTest, DeathTrailStartsAtHitEightLastsThreeSecondsAndComesEightHitsAfterItsEnd) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::ShadowTrail});
    rec.listen("ShadowTrail");
    for (int h = 1; h <= 7; ++h) g.addBallHit();
    EXPECT_EQ(rec.progress(), (std::vector<float>{7, 6, 5, 4, 3, 2, 1}));
    eng::GameObject* trail = g.getBallInstances()[0]->deathTrail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->activeSelf());
    g.addBallHit();
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_TRUE(g.isDeathTrailActive());
    expectReport(rec.reports.back(), PowerUps::ShadowTrail, PowerUpState::Active, 3.f);
    // While it runs the check is suspended, reports included.
    g.addBallHit();
    g.addBallHit();
    // Seven countdown reports and the Active one; hits 9 and 10 added none.
    EXPECT_EQ(rec.reports.size(), 8u);
    // Three seconds at 60 frames each, and two frames over so the end has surely been handled.
    frames(60 * 3 + 2);
    EXPECT_FALSE(trail->activeSelf()) << "the trail hides itself";
    EXPECT_FALSE(g.isDeathTrailActive());
    // This report comes from the trail running out, as no hit was made since.
    expectReport(rec.reports.back(), PowerUps::ShadowTrail, PowerUpState::CoolDown, 8.f);
    // The end was at hit 10: the next trail comes at hit 18.
    for (int h = 11; h <= 17; ++h) g.addBallHit();
    EXPECT_FALSE(trail->activeSelf());
    g.addBallHit();
    EXPECT_TRUE(trail->activeSelf());
}

TEST_F(MatchHitSkillsTest, AllPoisonWithExtendedDurationPoisonsEveryBallForTenSeconds) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::PoisonXHitsPoison, PowerUps::PoisonExtendDuration});
    // A second ball, so that the loop below can tell poisoning them all from poisoning just one.
    g.spawnNewBall(false);
    rec.listen("PoisonXHitsPoison");
    for (int h = 1; h <= 9; ++h) g.addBallHit();
    EXPECT_EQ(rec.progress().back(), 1.f);
    g.addBallHit();
    expectReport(rec.reports.back(), PowerUps::PoisonXHitsPoison, PowerUpState::Active, 10.f);
    for (auto& b : g.getBallInstances()) EXPECT_TRUE(b->isPoisoned);
    frames(60 * 10 + 2);
    EXPECT_FALSE(g.isPoisonAllActive());
    expectReport(rec.reports.back(), PowerUps::PoisonXHitsPoison, PowerUpState::CoolDown, 10.f);
}

TEST_F(MatchHitSkillsTest, QuakingHitCountsTwoOneThenIsActiveOnEveryHit) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::EarthQuakingHit});
    rec.listen("EarthQuakingHit");
    for (int h = 1; h <= 4; ++h) g.addBallHit();
    ASSERT_EQ(rec.reports.size(), 4u);
    expectReport(rec.reports[0], PowerUps::EarthQuakingHit, PowerUpState::CoolDown, 2.f);
    expectReport(rec.reports[1], PowerUps::EarthQuakingHit, PowerUpState::CoolDown, 1.f);
    // From the third hit on the count does not start over, unlike the fire blast's: hit 4 is
    // Active as well.
    expectReport(rec.reports[2], PowerUps::EarthQuakingHit, PowerUpState::Active, 0.f);
    expectReport(rec.reports[3], PowerUps::EarthQuakingHit, PowerUpState::Active, 0.f);
}

TEST_F(MatchHitSkillsTest, WormHoleTakesTheBallToTheEarliestOtherElementBlock) {
    // Made in this order: the struck Fire block, a plain block, a far Water block, then a Poison
    // block right beside the struck one.
    GameManage& g = startMatch(fixtureLevel({{{0, 8, 0}, HexType::Fire},
                                             {{1, 8, 0}, HexType::FireBiome},
                                             {{-4, 13, 0}, HexType::Water},
                                             {{-1, 8, 0}, HexType::Poison}},
                                            1),
                               {PowerUps::ShadowWormHole});
    tw::Ball& b = ball();
    g.launchBall();
    frames(2);
    // Set right before the jump, with no frame in between; the ball must leave the far block with
    // exactly this velocity.
    b.prevVelocity = {3.f, 4.f};
    const auto& hexes = g.getHexes();
    g.wormHoleBall(hexes[0]->gameObject(), b.gameObject());
    // The block the ball comes out at is destroyed by the jump, though still in the list to be
    // read here.
    EXPECT_TRUE(hexes[2]->isDying());
    EXPECT_TRUE(hexes[2]->ignoreWormHole);
    EXPECT_FALSE(hexes[3]->isDying()) << "the earliest made, not the nearest";
    EXPECT_NEAR(b.transform().position().x, hexes[2]->transform().position().x, 1e-4f);
    EXPECT_NEAR(b.rb->velocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(b.rb->velocity().y, 4.f, 1e-4f);
}

TEST_F(MatchHitSkillsTest, WormHoleDoesNothingWhenOnlyTheStruckBlockQualifies) {
    GameManage& g = startMatch(fixtureLevel({{{1, 8, 0}, HexType::FireBiome}, {{0, 8, 0}, HexType::Shadow}}, 1),
                               {PowerUps::ShadowWormHole});
    tw::Ball& b = ball();
    const eng::Vector3 at = b.transform().position();
    // The struck block is second in the list, after a plain one, so neither being first nor being
    // an element block lets it be its own way out.
    g.wormHoleBall(g.getHexes()[1]->gameObject(), b.gameObject());
    for (auto& h : g.getHexes()) EXPECT_FALSE(h->isDying());
    EXPECT_EQ(b.transform().position(), at);
}

}  // namespace
