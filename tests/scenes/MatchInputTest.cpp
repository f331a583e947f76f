// Touches, launching and ball bookkeeping on the real Game screen, through synthesised touches.
#include "engine/physics/Collider2D.h"
#include "match/Paddle.h"
#include "profile/MasterPlayerData.h"
#include "engine/ui/Text.h"
#include "scenes/FieldFixture.h"
#include "scenes/MatchFixture.h"

#include <cmath>

namespace {

using namespace twtest;
using tw::GameManage;

class MatchInputTest : public MatchFixture {
protected:
    // Holds keys down for some frames, then lets them go.
    void holdKeys(std::initializer_list<eng::Key> keys, int frameCount) {
        for (eng::Key k : keys) eng::Input::get().keyDown(k);
        frames(frameCount);
        for (eng::Key k : keys) eng::Input::get().keyUp(k);
        frames(1);
    }
};

TEST_F(MatchInputTest, DoubleTapWindowIsRealTime) {
    struct Case {
        const char* name;
        int gapFrames;
        float timeScale;
        bool launches;
    };
    const Case cases[] = {
        {"0.2 s apart", 12, 1.f, true},
        {"0.3 s apart", 18, 1.f, false},
        {"0.2 s apart with the game stopped", 12, 0.f, true},
        {"0.2 s apart at half speed", 12, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        GameManage& g = startMatch(threeBlocks());
        g.setTimeScale(c.timeScale);
        doubleTap(c.gapFrames);
        EXPECT_EQ(!g.isReadyToLaunchBall(), c.launches);
        EXPECT_EQ(body(ball()).bodyType() == eng::RigidbodyType2D::Dynamic, c.launches);
        EXPECT_EQ(g.isFirstLaunch(), !c.launches);
    }
}

TEST_F(MatchInputTest, ThirdTapSoonAfterTheSecondIsAnotherDoubleTap) {
    GameManage& g = startMatch(fixtureLevel({}), {PowerUps::ShadowMultipleBalls});
    doubleTap(6);
    ASSERT_FALSE(g.isReadyToLaunchBall());
    // The extra-ball skill is first ready 20 s after the first launch; then a tap 0.2 s after
    // the previous one fires it. Meanwhile a player who never misses sends the ball back up.
    for (int i = 0; i < 21 * 60; ++i) {
        frames(1);
        for (auto& r : g.getBallInstances()) {
            tw::Ball* b = r.get();
            const eng::Vector2 v = b ? body(*b).velocity() : eng::Vector2{};
            if (b && v.y < 0.f && b->transform().position().y < -6.f) body(*b).setVelocity({v.x, -v.y});
        }
    }
    ASSERT_EQ(g.getLives(), 3);
    const size_t before = g.getBallInstances().size();
    tap();
    frames(10);
    tap();
    EXPECT_EQ(g.getBallInstances().size(), before + 1);
    frames(10);
    tap();
    EXPECT_EQ(g.getBallInstances().size(), before + 1) << "not ready again for another 10 s";
}

TEST_F(MatchInputTest, LaunchSpeedFollowsTheSpeedSkillsAndTheHeavyBall) {
    struct Case {
        const char* name;
        std::vector<PowerUps> skills;
        float speed;
    };
    const Case cases[] = {
        {"plain", {}, 9.f},
        {"one speed-up", {PowerUps::FireBallSpeedUp1}, 11.f},
        {"both speed-ups", {PowerUps::FireBallSpeedUp1, PowerUps::FireBallSpeedUp2}, 13.f},
        {"heavy ball", {PowerUps::EarthHeavyBall}, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        GameManage& g = startMatch(fixtureLevel({}), c.skills);
        doubleTap();
        tw::Ball& b = ball();
        EXPECT_EQ(b.gameObject().layer, tw::MatchLayers::BallInPlay);
        EXPECT_EQ(b.transform().parent(), nullptr);
        // Held there by the speed keeping, well before the ball meets the top wall.
        frames(30);
        EXPECT_NEAR(body(b).speed(), c.speed, c.speed * 0.015f);
        EXPECT_NEAR(body(b).velocity().x, 0.f, 1e-4f);
        EXPECT_FLOAT_EQ(g.getBallModifiedSpeed(), c.speed > 5.f ? c.speed : 9.f);
    }
}

TEST_F(MatchInputTest, DragSteersThePaddleAndTheRestingBallGoesWithIt) {
    GameManage& g = startMatch(threeBlocks());
    drag({0.f, -6.f}, {3.f, -6.f});
    frames(2);
    EXPECT_NEAR(paddle().transform().position().x, 3.f, 0.02f);
    EXPECT_NEAR(paddle().transform().position().y, -8.5f, 1e-4f);
    EXPECT_NEAR(ball().transform().position().x, 3.f, 0.02f);
    EXPECT_TRUE(g.isReadyToLaunchBall());
}

TEST_F(MatchInputTest, TwoPaddlesKeepTheirSpacingUnderTheFinger) {
    startMatch(threeBlocks(), {PowerUps::WaterAdditionalPaddle});
    drag({0.f, -6.f}, {1.f, -6.f});
    frames(2);
    EXPECT_NEAR(paddle(0).transform().position().x, -1.f, 0.02f);
    EXPECT_NEAR(paddle(1).transform().position().x, 3.f, 0.02f);
}

TEST_F(MatchInputTest, BallsRestSpacedOnThePaddle) {
    GameManage& g = startMatch(threeBlocks());
    g.spawnBall(false, true);
    g.spawnBall(false, true);
    const float spawnX = g.scene.ballSpawnLocation->transform().position().x;
    ASSERT_EQ(g.getBallInstances().size(), 3u);
    EXPECT_NEAR(ball(0).transform().position().x - spawnX, -0.75f, 1e-5f);
    EXPECT_NEAR(ball(1).transform().position().x - spawnX, 0.f, 1e-5f);
    EXPECT_NEAR(ball(2).transform().position().x - spawnX, 0.75f, 1e-5f);
    EXPECT_EQ(g.getNumBalls(), 3);
}

TEST_F(MatchInputTest, ShadowLaunchSendsTheTwinsAtFortyFiveDegrees) {
    GameManage& g = startMatch(fixtureLevel({}), {PowerUps::ShadowLaunch});
    ASSERT_EQ(g.getBallInstances().size(), 2u);
    EXPECT_FALSE(ball(0).isShadowBall);
    EXPECT_TRUE(ball(1).isShadowBall);
    EXPECT_EQ(g.getNumBalls(), 1);
    // Both rest on the spawn point.
    EXPECT_NEAR(ball(0).transform().position().x, ball(1).transform().position().x, 1e-5f);
    doubleTap();
    const eng::Vector2 v0 = body(ball(0)).velocity(), v1 = body(ball(1)).velocity();
    EXPECT_NEAR(std::atan2(v0.y, v0.x) * eng::mathf::Rad2Deg, 45.f, 0.5f);
    EXPECT_NEAR(std::atan2(v1.y, v1.x) * eng::mathf::Rad2Deg, 135.f, 0.5f);
    EXPECT_NEAR(ball(1).color().r, 0.33f, 1e-5f);
}

TEST_F(MatchInputTest, BallOutsideTheLaunchAreaIsNotLaunched) {
    GameManage& g = startMatch(threeBlocks());
    drag({0.f, -6.f}, {5.6f, -6.f});
    frames(2);
    ASSERT_GT(ball().transform().position().x, 5.4f);
    doubleTap();
    EXPECT_TRUE(g.isReadyToLaunchBall());
    EXPECT_TRUE(body(ball()).isKinematic());
}

TEST_F(MatchInputTest, AStillPaddleUnderAGapStillClearsTheFirstBlock) {
    // A row of blocks high up with a gap over the paddle: launched straight up, the ball goes
    // through the gap, comes back onto the still paddle and would loop there for ever.
    std::vector<std::pair<eng::Vector3Int, HexType>> row;
    for (int x = -4; x <= 4; ++x) {
        if (x != 0) row.push_back({{x, 12, 0}, HexType::FireBiome});
    }
    GameManage& g = startMatch(fixtureLevel(row));
    doubleTap();
    eng::Ref<tw::Ball> b(&ball());
    const float target = b->launchSpeed;
    float firstNudge = -1.f;
    float worstSpeedError = 0.f;
    for (int i = 0; i < 30 * 60 && b && g.getNumHexesDestroyed() == 0; ++i) {
        frames(1);
        if (!b) break;
        if (firstNudge < 0.f && b->loopNudges > 0) firstNudge = g.getTime();
        worstSpeedError = std::max(worstSpeedError, std::fabs(body(*b).speed() - target) / target);
    }
    ASSERT_TRUE(b) << "the ball was lost at " << g.getTime() << " s";
    EXPECT_EQ(g.getNumHexesDestroyed(), 1) << "the first block is cleared without touching the paddle";
    EXPECT_GE(b->loopNudges, 1);
    // Nudged once the path had closed on itself (up and down once: about 4 s), not before.
    EXPECT_GT(firstNudge, 4.f);
    EXPECT_LT(firstNudge, 6.f);
    EXPECT_LT(worstSpeedError, 0.1f) << "the nudge keeps the ball's speed";
    EXPECT_EQ(g.getLives(), 3);
}

TEST_F(MatchInputTest, LosingTheLastBallCostsALifeAndTheCombo) {
    GameManage& g = startMatch(threeBlocks(), {PowerUps::PoisonIncreaseBaseCombo});
    doubleTap();
    g.setCurrentCombo(3.5f);
    loseBall(ball());
    EXPECT_EQ(g.getLives(), 2);
    EXPECT_FLOAT_EQ(g.getCurrentCombo(), 2.f);
    EXPECT_EQ(g.scene.ComboText->text(), "Combo: 2");
    ASSERT_EQ(g.getBallInstances().size(), 1u);
    EXPECT_TRUE(g.isReadyToLaunchBall());
    EXPECT_TRUE(body(ball()).isKinematic());
    EXPECT_EQ(g.getNumBalls(), 1);
    frames(30);
    EXPECT_EQ(g.scene.LivesText->text(), "x2");
}

TEST_F(MatchInputTest, ShadowBallsCostNothingButGoWithTheLastOrdinaryBall) {
    GameManage& g = startMatch(fixtureLevel({}), {PowerUps::ShadowLaunch});
    doubleTap();
    eng::Ref<tw::Ball> shadow(&ball(1));
    loseBall(*shadow);
    EXPECT_FALSE(shadow);
    EXPECT_EQ(g.getLives(), 3);
    ASSERT_EQ(g.getBallInstances().size(), 1u);
    EXPECT_FALSE(g.isReadyToLaunchBall());

    // Again, but this time the ordinary ball goes while its twin is in play.
    restart();
    GameManage& h = startMatch(fixtureLevel({}), {PowerUps::ShadowLaunch});
    doubleTap();
    eng::Ref<tw::Ball> twin(&ball(1));
    loseBall(ball(0));
    EXPECT_EQ(h.getLives(), 2);
    EXPECT_FALSE(twin);
    // A fresh pair waits on the paddle.
    ASSERT_EQ(h.getBallInstances().size(), 2u);
    EXPECT_TRUE(h.isReadyToLaunchBall());
}

TEST_F(MatchInputTest, LastLifeEndsTheMatchAndRetryStartsTheLevelAgain) {
    GameManage& g = startMatch(threeBlocks());
    tw::GameManageTestAccess::lives(g) = 1;
    doubleTap();
    loseBall(ball());
    EXPECT_EQ(g.getLives(), 0);
    EXPECT_EQ(eng::time().timeScale(), 0.f);
    EXPECT_TRUE(g.scene.LosePanel->activeSelf());
    // The lose panel waits for the player; Retry plays the same level again, fresh.
    frames(200);
    EXPECT_EQ(GameManage::instance(), &g);
    eng::Ref<GameManage> first(&g);
    g.OnRetryClicked();
    frames(3);
    GameManage* again = GameManage::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(first) << "the old match is gone";
    EXPECT_EQ(again->getLives(), 3);
    EXPECT_EQ(again->getHexes().size(), 3u);
    EXPECT_EQ(eng::time().timeScale(), 1.f);
}

TEST_F(MatchInputTest, ClockRunsOnlyOnceLaunched) {
    GameManage& g = startMatch(threeBlocks());
    frames(60);
    EXPECT_EQ(g.getTime(), 0.f);
    EXPECT_EQ(g.scene.TimeText->text(), "0:00.00");
    doubleTap();
    frames(70);
    EXPECT_NEAR(g.getTime(), 70.f / 60.f, 0.05f);
    EXPECT_EQ(g.scene.TimeText->text().substr(0, 5), "0:01.");
    g.OnPauseClicked();
    const float paused = g.getTime();
    frames(60);
    EXPECT_EQ(g.getTime(), paused);
}

TEST_F(MatchInputTest, GeyserLaunchAimsWithTheFingerAndKeepsThePaddleStill) {
    GameManage& g = startMatch(fixtureLevel({}), {PowerUps::WaterGeyserLaunch});
    ASSERT_TRUE(g.isGeyserLaunching());
    EXPECT_TRUE(ball().geyserDirection->activeSelf());
    // A finger up and to the right of the paddle, at 45 degrees.
    drag({1.f, -7.5f}, {3.f, -5.5f});
    EXPECT_NEAR(paddle().transform().position().x, 0.f, 1e-5f);
    EXPECT_NEAR(g.getGeyserAngle(), 45.f, 0.5f);
    EXPECT_NEAR(ball().geyserDirection->transform().localRotation(), -45.f, 0.5f);
    doubleTap(6, {3.f, -5.5f});
    EXPECT_FALSE(g.isGeyserLaunching());
    EXPECT_FALSE(ball().geyserDirection->activeSelf());
    const eng::Vector2 v = body(ball()).velocity();
    EXPECT_NEAR(std::atan2(v.y, v.x) * eng::mathf::Rad2Deg, 45.f, 0.5f);
}

// ---------------------------------------------------------------- keys

TEST_F(MatchInputTest, TheArrowsSteerAsADragAndSpaceLaunchesAsADoubleTap) {
    using eng::Key;
    struct Case {
        const char* name;
        std::vector<PowerUps> skills;
        std::initializer_list<Key> keys;
        int frames;
        float x0, x1;  // where the paddles end
        bool launches = true;
    };
    // 16 units a second: a quarter of a second is 4 units; the walls stop the steering.
    const Case cases[] = {
        {"right arrow", {}, {Key::Right}, 15, 4.f, 0.f},
        {"A", {}, {Key::A}, 15, -4.f, 0.f},
        {"left and right together", {}, {Key::Left, Key::Right}, 15, 0.f, 0.f},
        // Past the launch area's edge, as a drag there, Space launches nothing.
        {"held to the wall", {}, {Key::D}, 60, 6.1f, 0.f, false},
        {"two paddles keep their spacing", {PowerUps::WaterAdditionalPaddle}, {Key::Right}, 15, 2.f, 6.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        GameManage& g = startMatch(threeBlocks(), c.skills);
        holdKeys(c.keys, c.frames);
        EXPECT_NEAR(paddle(0).transform().position().x, c.x0, 0.3f);
        if (c.skills.empty()) {
            EXPECT_NEAR(ball().transform().position().x, c.x0, 0.3f) << "the resting ball goes with the paddle";
        } else {
            EXPECT_NEAR(paddle(1).transform().position().x, c.x1, 0.3f);
        }
        EXPECT_TRUE(g.isReadyToLaunchBall());
        holdKeys({Key::Space}, 1);
        EXPECT_EQ(!g.isReadyToLaunchBall(), c.launches);
        EXPECT_EQ(body(ball()).bodyType() == eng::RigidbodyType2D::Dynamic, c.launches);
    }
}

TEST_F(MatchInputTest, TheArrowsTurnTheGeyserAimAndTheOpenPauseMenuTakesNoKeys) {
    GameManage& g = startMatch(fixtureLevel({}), {PowerUps::WaterGeyserLaunch});
    // 120 degrees a second: half a second of the left arrow turns the aim from straight up to 150.
    holdKeys({eng::Key::Left}, 30);
    EXPECT_NEAR(g.getGeyserAngle(), 150.f, 3.f);
    EXPECT_NEAR(paddle().transform().position().x, 0.f, 1e-5f);
    g.OnPauseClicked();
    holdKeys({eng::Key::Right}, 30);
    holdKeys({eng::Key::Space}, 1);
    EXPECT_NEAR(g.getGeyserAngle(), 150.f, 3.f);
    EXPECT_TRUE(g.isGeyserLaunching());
    g.OnResumeClicked();
    holdKeys({eng::Key::Space}, 1);
    EXPECT_FALSE(g.isGeyserLaunching());
    const eng::Vector2 v = body(ball()).velocity();
    EXPECT_NEAR(std::atan2(v.y, v.x) * eng::mathf::Rad2Deg, g.getGeyserAngle(), 0.5f);
}

TEST_F(MatchInputTest, DragTipComesToANewPlayerWhoDoesNotTouch) {
    GameManage& g = startMatch(threeBlocks());
    // A touch now and then keeps it away.
    for (int i = 0; i < 4; ++i) {
        frames(100);
        tap();
    }
    EXPECT_FALSE(g.getDragTipInstance());
    frames(5 * 60 + 30);
    ASSERT_TRUE(g.getDragTipInstance());
    // It plays out and removes itself.
    eng::Ref<eng::GameObject> tip = g.getDragTipInstance();
    frames(6 * 60);
    EXPECT_FALSE(tip);
}

TEST_F(MatchInputTest, NoDragTipForAPlayerWithCoins) {
    eng::GameObject& profile = eng::createObject("Profile");
    profile.addComponent<tw::MasterPlayerData>().addCoins(5);
    GameManage& g = startMatch(threeBlocks());
    frames(7 * 60);
    EXPECT_FALSE(g.getDragTipInstance());
    EXPECT_EQ(g.getPaddleData().runeIds.size(), 0u) << "the match's own loadout is used";
}

// A paddle swept against the right wall squeezed a ball caught beside it into the wall: wedged
// there, the ball then dropped out under the paddle at a crawl and was lost (the soak's inField on
// Earth 10). It squirts out over the paddle instead, at its speed.
class PaddleSqueezeTest : public FieldFixture {};

TEST_F(PaddleSqueezeTest, APaddleSweptAgainstAWallSqueezesNoBallIntoIt) {
    for (const float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        restart();
        startMatch(threeBlocks());
        tw::Paddle& paddle = *gm().scene.paddles[0]->getComponent<tw::Paddle>();
        const float y = paddle.transform().position().y;
        paddle.steerTo(side * 4.6f);
        frames(2);
        // Beside the paddle's end, coming down; the paddle then goes flush with the wall at once.
        eng::Ref<tw::Ball> b = &ballInPlay({side * 5.86f, y + 0.04f}, {side * 4.8f, -7.6f});
        for (int f = 0; f < 20; ++f) {
            paddle.steerTo(side * 5.1f);
            frames(1);
            ASSERT_TRUE(b && b->inPlay()) << "frame " << f;
            // Past the wall for the step of the squeeze at most, as the physics leaves it.
            if (f > 0) {
                EXPECT_LE(std::fabs(b->transform().position().x), 6.1f) << "frame " << f;
            }
        }
        EXPECT_GT(b->transform().position().y, y + 0.2f) << "over the paddle";
        EXPECT_NEAR(b->rb->speed(), 9.f, 1.f);
    }
}

}  // namespace
