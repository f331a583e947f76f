// What the player sees of a match on the real Game screen: the hearts and the lives count through
// a loss and a continue, the points floating up where they were made, the ball's trail, the
// sparks and shake of a big hit, the paddle's flash.
#include "MatchFixture.h"

#include "blocks/Hex.h"
#include "blocks/Sparks.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/render/FramePacer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/BallTrail.h"
#include "match/FloatingPoints.h"
#include "profile/FinalRewards.h"
#include "profile/MasterPlayerData.h"
#include "shell/MasterSettings.h"
#include "shell/ScreenShake.h"
#include "dialogue/Elementalist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace twtest;
using tw::GameManage;

namespace {

class MatchFeedbackTest : public MatchFixture {
protected:
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    std::string lives() { return gm().scene.LivesText->text(); }
    bool heartFull() { return gm().scene.LivesHeart->sprite == gm().scene.heartFull; }
    int sparks() { return tw::Sparks::instance()->system->particleCount(); }
    eng::Camera& camera() { return *eng::Camera::main(); }
    void breakAll(GameManage& g) {
        for (auto& h : g.getHexes()) {
            if (tw::Hex* hex = h.get()) hex->removeHealth(hex->getHealth());
        }
    }
};

TEST_F(MatchFeedbackTest, TheHeartAndTheCountFollowTheLivesThroughALossAndAContinue) {
    engine->beginBuild();
    auto& profile = eng::createObject("Profile").addComponent<tw::MasterPlayerData>();
    engine->endBuild();
    profile.addCoins(500);
    GameManage& g = startMatch(threeBlocks());
    seconds(2.f);
    EXPECT_EQ(lives(), "x3");
    EXPECT_TRUE(heartFull());

    doubleTap();
    loseBall(ball());
    seconds(1.f);
    EXPECT_EQ(lives(), "x2");
    EXPECT_TRUE(heartFull());

    tw::GameManageTestAccess::lives(g) = 1;
    doubleTap();
    loseBall(ball());
    ASSERT_TRUE(g.scene.LosePanel->activeSelf());
    ASSERT_EQ(eng::time().timeScale(), 0.f);
    // Under the lose panel the game stands still, and the read-out has reached the loss.
    seconds(1.f);
    EXPECT_EQ(lives(), "x0");
    EXPECT_FALSE(heartFull());
    EXPECT_EQ(g.scene.LivesText->color, eng::Color::white()) << "its pop is over, not frozen half-way";

    g.ContinueWithCoins();
    seconds(2.f);
    EXPECT_EQ(lives(), "x3");
    EXPECT_TRUE(heartFull());
}

TEST_F(MatchFeedbackTest, PointsFloatUpWhereTheyWereMadeTintedByTheCombo) {
    GameManage& g = startMatch(threeBlocks());
    tw::FloatingPoints& points = *g.scene.floatingPoints;
    const eng::Vector3 at = g.getHexes().at(0)->transform().position();
    g.hexHit(at);
    EXPECT_STREQ(points.newestText(), "+10");
    EXPECT_EQ(points.showing(), 1);
    g.setCurrentCombo(2.5f);
    tw::Hex& block = *g.getHexes().at(0);
    block.removeHealth(block.getHealth());
    // 50 points at the combo the breaking hit raised to 2.6.
    EXPECT_STREQ(points.newestText(), "+130");
    EXPECT_EQ(points.showing(), 2);
    // A full pool hands out its oldest numbers again.
    for (int i = 0; i < 40; ++i) g.hexHit(at);
    EXPECT_EQ(points.showing(), tw::FloatingPoints::kPool);
    seconds(1.f);
    EXPECT_EQ(points.showing(), 0);

    struct Case {
        float combo;
        eng::Color tint;
    };
    const Case cases[] = {
        {1.f, {1.f, 1.f, 1.f, 1.f}},       {0.5f, {1.f, 1.f, 1.f, 1.f}},    {2.f, {1.f, 0.9f, 0.4f, 1.f}},
        {2.5f, {1.f, 0.76f, 0.32f, 1.f}},  {4.f, {1.f, 0.34f, 0.4f, 1.f}}, {9.f, {1.f, 0.34f, 0.4f, 1.f}},
        {std::nanf(""), {1.f, 1.f, 1.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        const eng::Color t = tw::FloatingPoints::tintFor(c.combo);
        EXPECT_NEAR(t.g, c.tint.g, 1e-3f);
        EXPECT_NEAR(t.b, c.tint.b, 1e-3f);
    }
}

TEST_F(MatchFeedbackTest, OnlyABallInPlayTrailsAndAJumpStartsItsTrailAgain) {
    startMatch(threeBlocks());
    tw::Ball& b = ball();
    auto& trail = *b.gameObject().getComponent<tw::BallTrail>();
    frames(5);
    EXPECT_EQ(trail.length(), 0) << "resting on the paddle";
    doubleTap();
    frames(12);
    EXPECT_EQ(trail.length(), tw::BallTrail::kPoints);
    b.transform().setPosition({3.f, 5.f, 0.f});
    frames(1);
    EXPECT_EQ(trail.length(), 1) << "put somewhere else: no streak across the field";
    b.stickBall(paddle());
    frames(1);
    EXPECT_EQ(trail.length(), 0);
}

TEST_F(MatchFeedbackTest, ABigHitBurstsLargerAndShakesTheScreenUnlessSwitchedOff) {
    struct Case {
        const char* name;
        int health, damage;
        bool shakeOn;
        bool big;
    };
    const Case cases[] = {
        {"a one-hit block", 1, 1, true, false},
        {"more damage than health is not a big hit", 2, 5, true, false},
        {"three health knocked off at once", 3, 3, true, true},
        {"the same with the shake switched off", 3, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        eng::prefs::setInt(tw::MasterSettings::kScreenShakeKey, c.shakeOn ? 1 : 0);
        GameManage& g = startMatch(fixtureLevel({{{0, 12, 0}, HexType::FireBiome}, {{2, 12, 0}, HexType::FireBiome}}, c.health));
        const eng::Vector2 touch = GameManage::screenToWorld({200.f, 300.f});
        frames(1);
        const int before = sparks();
        tw::Hex& block = *g.getHexes().at(0);
        block.removeHealth(c.damage);
        EXPECT_EQ(block.diedOfBigHit(), c.big);
        EXPECT_EQ(sparks() - before, c.big ? tw::Sparks::kBigBurst : tw::Sparks::kSmallBurst);
        eng::GameObject* burst = engine->find("Hex Explosion");
        ASSERT_NE(burst, nullptr);
        EXPECT_FLOAT_EQ(burst->transform().localScale().x, c.big ? tw::Hex::kBigBurstScale : 1.f);
        frames(2);
        auto& shake = *camera().gameObject().getComponent<tw::ScreenShake>();
        EXPECT_EQ(shake.trauma() > 0.f, c.big && c.shakeOn);
        EXPECT_EQ(camera().drawOffset != eng::Vector2(0.f, 0.f), c.big && c.shakeOn);
        EXPECT_EQ(GameManage::screenToWorld({200.f, 300.f}), touch) << "the shake moves the picture, not the touches";
    }
}

TEST_F(MatchFeedbackTest, ThePaddleFlashesWhenABallStrikesIt) {
    startMatch(threeBlocks());
    auto& p = *paddle().getComponent<tw::Paddle>();
    frames(2);
    EXPECT_EQ(p.flashLevel(), 0.f);
    EXPECT_FALSE(p.flashSprite->enabled()) << "nothing extra drawn on a still paddle";
    doubleTap();
    tw::Ball& b = ball();
    b.transform().setPosition({0.f, -7.f, 0.f});
    body(b).setVelocity({0.f, -9.f});
    for (int i = 0; i < 30 && p.flashLevel() == 0.f; ++i) frames(1);
    EXPECT_GT(p.flashLevel(), 0.5f);
    EXPECT_TRUE(p.flashSprite->enabled());
    seconds(0.3f);
    EXPECT_EQ(p.flashLevel(), 0.f);
    EXPECT_FALSE(p.flashSprite->enabled());
}

// The feedback moves only while the game does: once a match is still (paused, lost, won with its
// counts ended, or the guide waiting for a tap over it) a trail, a shake, sparks or rising points
// left from full swing ask for no more frames than the heartbeat.
TEST_F(MatchFeedbackTest, AStillMatchDrawsNothingWhateverWasGoingOnWhenItStopped) {
    enum class Stop { Paused, Lost, Won, Guide };
    struct Case {
        const char* name;
        Stop stop;
    };
    // The guide's case first: a win without a guide marks her explanation as heard.
    const Case cases[] = {
        {"the guide waiting for a tap", Stop::Guide},
        {"paused", Stop::Paused},
        {"lost", Stop::Lost},
        {"won, its counts ended", Stop::Won},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        engine->beginBuild();
        eng::createObject("Profile").addComponent<tw::MasterPlayerData>();
        engine->endBuild();
        eng::FramePacer& pacer = eng::FramePacer::get();
        withGuide = c.stop == Stop::Guide;
        GameManage& g = startMatch(fixtureLevel({{{0, 12, 0}, HexType::FireBiome}, {{2, 12, 0}, HexType::FireBiome}}, 3));
        // The opening hints read, the drag tip's show over, the ball in play.
        for (int i = 0; i < 60 && tw::Elementalist::instance() && tw::Elementalist::instance()->getIsShowing(); ++i) {
            tap();
            frames(20);
        }
        seconds(5.f);
        doubleTap();
        seconds(0.5f);
        // Full swing: a big hit's sparks and shake, points rising, the ball trailing.
        g.getHexes().at(0)->removeHealth(3);
        g.scene.floatingPoints->show({0.f, 0.f, 0.f}, 50, 3.f, true);
        tw::ScreenShake::shake();
        ASSERT_GT(sparks(), 0);
        switch (c.stop) {
            case Stop::Paused:
                g.OnPauseClicked();
                break;
            case Stop::Lost:
                tw::GameManageTestAccess::lives(g) = 1;
                loseBall(ball());
                ASSERT_TRUE(g.scene.LosePanel->activeSelf());
                break;
            case Stop::Won: {
                breakAll(g);
                const auto counted = [&g] {
                    const auto* rewards = g.scene.WinPanel->getComponentInChildren<tw::FinalRewards>(true);
                    return g.scene.WinPanel->activeInHierarchy() && rewards && rewards->countsDone();
                };
                for (int i = 0; i < 1200 && !counted(); ++i) frames(1);
                ASSERT_TRUE(counted());
                // The Skills button's pulse, when the essence buys a skill, is meant to move.
                if (eng::GameObject* skills = engine->find("SkillsButton")) skills->getComponent<eng::Animator>()->setEnabled(false);
                break;
            }
            case Stop::Guide: {
                // A first win: the guide explains the auto-end over the finished match.
                breakAll(g);
                const tw::Elementalist* guide = tw::Elementalist::instance();
                for (int i = 0; i < 600 && !(guide && guide->waitingForTap()); ++i) frames(1);
                ASSERT_TRUE(guide && guide->waitingForTap());
                ASSERT_TRUE(g.isGameWon());
                break;
            }
        }
        seconds(1.f);
        int drawn = 0;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            drawn += pacer.wantsFrame();
        }
        EXPECT_LE(drawn, 2) << "two seconds of a still screen: the heartbeat alone";
    }
}

}  // namespace
