// The active skills on the real Game screen: what each does when it fires, its reports, and the
// readiness the double tap and the bot read (the true time left, never a skill fired twice).
#include "blocks/Hex.h"
#include "engine/ui/Text.h"
#include "match/SkillActorLinks.h"
#include "scenes/MatchFixture.h"
#include "scenes/SkillRecorder.h"

namespace {

using namespace twtest;
using tw::GameManage;
using tw::PowerUpState;

class MatchActiveSkillsTest : public MatchFixture {
protected:
    std::vector<eng::GameObject*> labelled(const char* label) {
        std::vector<eng::GameObject*> out;
        engine->findObjectsWithLabel(label, out);
        return out;
    }
    float scale() { return eng::time().timeScale(); }
    SkillRecorder rec;
};

TEST_F(MatchActiveSkillsTest, FirstLaunchAnnouncesTheTimeTheClockReallyHasLeft) {
    // The extra ball waits two cooldowns, the windows a window and a cooldown.
    const std::pair<PowerUps, float> cases[] = {{PowerUps::FireMassiveFireball, 45.f},
                                                {PowerUps::ShadowMultipleBalls, 20.f},
                                                {PowerUps::EarthMagneticPaddle, 20.f},
                                                {PowerUps::ShadowSlowTime, 15.f},
                                                {PowerUps::PoisonMaxCombo, 10.f}};
    for (auto [skill, seconds] : cases) {
        SCOPED_TRACE(tw::enumName(skill));
        restart();
        GameManage& g = startMatch(threeBlocks(), {skill});
        rec.reports.clear();
        rec.listen(std::string(tw::enumName(skill)).c_str());
        g.launchBall();
        ASSERT_EQ(rec.reports.size(), 1u);
        expectReport(rec.reports[0], skill, PowerUpState::CoolDown, seconds);
        EXPECT_NEAR(g.secondsUntilReady(skill), seconds, 0.05f);
    }
}

TEST_F(MatchActiveSkillsTest, MassiveFireballLeavesEveryPaddleThenWaitsFortyFiveSeconds) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::FireMassiveFireball, PowerUps::WaterAdditionalPaddle});
    rec.listen("FireMassiveFireball");
    g.firstLaunchSkills();
    frames(60 * 46);
    rec.reports.clear();
    g.fireActiveSkill();
    const auto blasts = labelled("FireBlast");
    ASSERT_EQ(blasts.size(), 2u) << "one per paddle";
    for (eng::GameObject* b : blasts) {
        EXPECT_NEAR(b->transform().localScale().x, 3.f, 1e-5f);
        EXPECT_TRUE(b->getComponent<tw::FireBlastLink>()->hasPassthrough);
    }
    ASSERT_EQ(rec.reports.size(), 1u);
    expectReport(rec.reports[0], PowerUps::FireMassiveFireball, PowerUpState::CoolDown, 45.f);
    // A double tap inside the 45 s does nothing.
    frames(60 * 44);
    g.fireActiveSkill();
    EXPECT_EQ(g.getSkillsFired(), 1);
    EXPECT_EQ(rec.reports.size(), 1u);
    frames(60 * 2);
    g.fireActiveSkill();
    EXPECT_EQ(g.getSkillsFired(), 2);
}

TEST_F(MatchActiveSkillsTest, SlowTimeHalvesTenRealSecondsThenRampsBackWithoutUndoingAPause) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::ShadowSlowTime});
    rec.listen("ShadowSlowTime");
    g.firstLaunchSkills();
    frames(60 * 16);
    rec.reports.clear();
    g.fireActiveSkill();
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    // A pause during the slow part resumes to half speed, not to full speed.
    frames(120);
    g.Pause();
    frames(60);
    EXPECT_FLOAT_EQ(scale(), 0.f);
    g.Resume();
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    // 10 real seconds at half speed in all (2 s of them were before the pause).
    frames(60 * 8 - 5);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    int rampFrames = 0;
    while (scale() == 0.5f && rampFrames < 30) frames(1), ++rampFrames;
    EXPECT_LE(rampFrames, 8) << "the ramp starts after 10 real seconds";
    // Two steps up the ramp, then a pause: the ramp waits under it instead of undoing it.
    frames(1);
    const float rampScale = scale();
    EXPECT_GT(rampScale, 0.5f);
    EXPECT_LT(rampScale, 1.f);
    g.Pause();
    frames(30);
    EXPECT_FLOAT_EQ(scale(), 0.f);
    EXPECT_TRUE(rec.reports.empty());
    g.Resume();
    EXPECT_NEAR(scale(), rampScale, 1e-5f) << "the pause resumes where the ramp was";
    int rest = 0;
    while (scale() < 1.f && rest < 30) frames(1), ++rest;
    EXPECT_LE(rest, 10);
    frames(2);
    EXPECT_FLOAT_EQ(scale(), 1.f);
    EXPECT_EQ(g.getTimeScaleStack(), (std::vector<float>{1.f}));
    // The cooldown counts from the start: the report says what is left of it after the ramp.
    ASSERT_EQ(rec.reports.size(), 1u);
    EXPECT_LT(std::get<2>(rec.reports[0]), 10.f);
    EXPECT_GT(std::get<2>(rec.reports[0]), 9.8f);
}

TEST_F(MatchActiveSkillsTest, SlowTimeRampsFromHalfToFullInTenFrames) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::ShadowSlowTime});
    g.firstLaunchSkills();
    frames(60 * 16);
    g.fireActiveSkill();
    frames(600);
    int ramp = 0;
    while (g.getTimeScaleStack().size() > 1 && ramp < 40) frames(1), ++ramp;
    EXPECT_GE(ramp, 10);
    EXPECT_LE(ramp, 12);
}

TEST_F(MatchActiveSkillsTest, BallControlOpensItsWindowAndHoldsTheTapUntilTwentySecondsAfterItsStart) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::WaterControlBall});
    rec.listen("WaterControlBall");
    g.firstLaunchSkills();
    frames(60 * 21);
    rec.reports.clear();
    g.fireActiveSkill();
    EXPECT_TRUE(g.isBallControl());
    g.switchBallControl(false);
    g.fireActiveSkill();
    EXPECT_TRUE(g.isBallControl()) << "inside the window a double tap steers again";
    frames(60 * 10 + 2);
    EXPECT_FALSE(g.isBallControl());
    EXPECT_FALSE(g.isBallControlAvailable());
    ASSERT_EQ(rec.reports.size(), 4u);
    expectReport(rec.reports[0], PowerUps::WaterControlBall, PowerUpState::Active, 10.f);
    expectReport(rec.reports[1], PowerUps::WaterControlBall, PowerUpState::Available, -1.f);
    expectReport(rec.reports[2], PowerUps::WaterControlBall, PowerUpState::Active, -1.f);
    expectReport(rec.reports[3], PowerUps::WaterControlBall, PowerUpState::CoolDown, 10.f);
    EXPECT_EQ(g.getSkillsFired(), 1) << "steering again is no new firing";
    // Ignored until 20 s after the start.
    frames(60 * 9);
    g.fireActiveSkill();
    EXPECT_FALSE(g.isBallControl());
    EXPECT_FALSE(g.isSkillReady(PowerUps::WaterControlBall));
    frames(60 * 1 + 2);
    EXPECT_TRUE(g.isSkillReady(PowerUps::WaterControlBall));
    g.fireActiveSkill();
    EXPECT_TRUE(g.isBallControl());
    EXPECT_EQ(g.getSkillsFired(), 2);
}

TEST_F(MatchActiveSkillsTest, ComboDoublingCannotOverlapItselfAndReportsItsTrueCooldown) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::PoisonMaxCombo});
    rec.listen("PoisonMaxCombo");
    g.firstLaunchSkills();
    frames(60 * 11);
    g.fireActiveSkill();
    EXPECT_TRUE(g.isPoisonHexPowerActive());
    EXPECT_NE(g.scene.ComboText->text().find(" x2"), std::string::npos) << "the x2 shows at once";
    // A second tap inside its own window starts nothing (its clock is stamped only at the end).
    frames(60 * 5);
    EXPECT_FALSE(g.isSkillReady(PowerUps::PoisonMaxCombo));
    g.fireActiveSkill();
    EXPECT_EQ(g.getSkillsFired(), 1);
    frames(60 * 5 + 2);
    EXPECT_FALSE(g.isPoisonHexPowerActive());
    EXPECT_EQ(g.scene.ComboText->text().find(" x2"), std::string::npos);
    ASSERT_EQ(rec.reports.size(), 3u);
    expectReport(rec.reports[1], PowerUps::PoisonMaxCombo, PowerUpState::Active, 10.f);
    expectReport(rec.reports[2], PowerUps::PoisonMaxCombo, PowerUpState::CoolDown, 10.f);
    // Stays doubled for the whole window: the early end of an overlapping second run is gone.
    frames(60 * 9);
    EXPECT_FALSE(g.isSkillReady(PowerUps::PoisonMaxCombo));
    frames(62);
    EXPECT_TRUE(g.isSkillReady(PowerUps::PoisonMaxCombo));
}

TEST_F(MatchActiveSkillsTest, QuakeKillsTheEarthBlocksOfTheGridWhateverElseStandsInIt) {
    GameManage& g = startMatch(fixtureLevel({{{0, 12, 0}, HexType::Earth},
                                             {{1, 12, 0}, HexType::FireBiome},
                                             {{-1, 12, 0}, HexType::Earth},
                                             {{2, 12, 0}, HexType::FireBiome}},
                                            3),
                               {PowerUps::EarthQuake});
    // The fog is a child of the grid too: it is no block and the quake passes it by.
    eng::createObject("Fog", g.scene.gridInstance.get());
    rec.listen("EarthQuake");
    g.firstLaunchSkills();
    frames(60 * 11);
    g.fireActiveSkill();
    int dying = 0;
    for (auto& h : g.getHexes()) dying += h && h->isDying();
    EXPECT_EQ(dying, 2);
    ASSERT_EQ(rec.reports.size(), 2u);
    expectReport(rec.reports[1], PowerUps::EarthQuake, PowerUpState::CoolDown, 10.f);
    frames(30);
    EXPECT_EQ(g.getNumHexesDestroyed(), 2);
}

TEST_F(MatchActiveSkillsTest, PoisonSprayFlingsFifteenDropsFromEveryPaddle) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::PoisonSpray, PowerUps::WaterAdditionalPaddle});
    g.firstLaunchSkills();
    frames(60 * 11);
    g.fireActiveSkill();
    EXPECT_EQ(labelled("PoisonSpray").size(), 30u);
    EXPECT_FALSE(g.isSkillReady(PowerUps::PoisonSpray));
}

}  // namespace
