// The ball: speed keeping, contact rules by label, launch, rest, size, poison, shadow, teleport,
// and the heavy-ball trigger's strength.
#include "match/MatchArena.h"

#include <cmath>

namespace {

using namespace twtest;
using eng::Vector2;
using tw::Ball;

class BallTest : public MatchArena {};

TEST_F(BallTest, StrikingThePaddleOffCentreBendsTheBallKeepingItsSpeed) {
    struct Case {
        float x;
        float expectVx;
    };
    // Falling straight down at 9: the bounce sends it up at 9, then the offset bends it by x.
    const Case cases[] = {{0.f, 0.f}, {0.5f, 0.5f * 9.f / std::sqrt(81.25f)}, {-0.8f, -0.8f * 9.f / std::sqrt(81.64f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        restartArena();
        Ball& b = ballInPlay({c.x, -7.6f}, {0.f, -9.f});
        for (int i = 0; i < 30 && b.rb->velocity().y < 0.f; ++i) frames(1);
        ASSERT_GT(b.rb->velocity().y, 0.f);
        EXPECT_NEAR(b.rb->velocity().x, c.expectVx, 0.03f);
        EXPECT_NEAR(b.rb->speed(), 9.f, 0.15f);
        EXPECT_EQ(b.numConsecutivePaddleHits, 1);
    }
}

TEST_F(BallTest, ConsecutivePaddleContactsCountUntilSomethingElseIsTouched) {
    arena();
    Ball& b = ballInPlay({3.f, 0.f}, {0.f, 5.f});
    eng::Collider2D& paddleCol = *paddle().box;
    eng::Collider2D& wall = labelled("Border");
    eng::Collider2D& block = labelled("Hex");
    eng::Collider2D& zone = labelled("StickyOuter");
    const struct {
        eng::Collider2D* with;
        int count;
    } steps[] = {{&paddleCol, 1}, {&paddleCol, 2}, {&wall, 0}, {&paddleCol, 1}, {&block, 0},
                 {&paddleCol, 1}, {&paddleCol, 2}, {&paddleCol, 3}, {&paddleCol, 4}, {&zone, 0}};
    for (const auto& s : steps) {
        b.onCollisionEnter2D(contactWith(*s.with));
        EXPECT_EQ(b.numConsecutivePaddleHits, s.count);
    }
}

TEST_F(BallTest, FromTheFourthPaddleContactOnTheBallIsPushedUp) {
    arena();
    Ball& b = ballInPlay({3.f, 0.f}, {1.f, 0.f}, 1.f);
    eng::Collider2D& paddleCol = *paddle().box;
    for (int i = 0; i < 3; ++i) b.onCollisionEnter2D(contactWith(paddleCol));
    const float vyBefore = b.rb->velocity().y;
    b.onCollisionEnter2D(contactWith(paddleCol));
    eng::physics().simulate(0.02f);
    // A force of 2 for one 0.02 s step on mass 1.
    EXPECT_NEAR(b.rb->velocity().y - vyBefore, 0.04f, 0.005f);
}

TEST_F(BallTest, WallContactNudgesFlatRunsVertically) {
    struct Case {
        float vy;
        float after;
    };
    const Case cases[] = {{1.5f, 1.6f}, {0.f, 0.1f}, {-1.5f, -1.6f}, {3.f, 3.f}, {-2.f, -2.f}};
    arena();
    eng::Collider2D& wall = labelled("Border");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        Ball& b = ballInPlay({3.f, 0.f}, {5.f, c.vy});
        b.onCollisionEnter2D(contactWith(wall));
        EXPECT_NEAR(b.rb->velocity().y, c.after, 1e-5f);
        EXPECT_NEAR(b.rb->velocity().x, 5.f, 1e-5f);
    }
}

TEST_F(BallTest, SpeedKeepingCutsAnOverspeedBallToItsLaunchSpeed) {
    arena();
    Ball& b = ballInPlay({3.f, 0.f}, {0.f, 30.f});
    b.fixedUpdate();
    EXPECT_FLOAT_EQ(b.rb->velocity().y, 9.f);
    // A heavy ball has no cap; it is only braked.
    b.heavyBall = true;
    b.rb->setVelocity({0.f, 30.f});
    b.fixedUpdate();
    EXPECT_FLOAT_EQ(b.rb->velocity().y, 30.f);
}

TEST_F(BallTest, ABallInPlayBroughtToAStopGoesOnAtItsSpeed) {
    // Put back into the field over several blocks at once, a ball can lose all its velocity; the
    // push of the speed keeping has no direction then and the ball would hang there for good.
    struct Case {
        const char* name;
        Vector2 lastMoved;
        Vector2 expect;
    };
    const Case cases[] = {
        {"the way it last moved", {3.f, -4.f}, {5.4f, -7.2f}},
        {"up when it never moved", {0.f, 0.f}, {0.f, 9.f}},
    };
    arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ball& b = ballInPlay({3.f, 0.f}, {0.f, 0.f});
        b.prevVelocity = c.lastMoved;
        b.fixedUpdate();
        EXPECT_NEAR(b.rb->velocity().x, c.expect.x, 1e-4f);
        EXPECT_NEAR(b.rb->velocity().y, c.expect.y, 1e-4f);
    }
}

TEST_F(BallTest, LaunchOnlyStartsARestingBall) {
    tw::GameManage& g = arena({PowerUps::FireBallSpeedUp1});
    Ball& b = ball();
    // Whatever speed is asked for, the controller's ball speed is used.
    b.launch(3.f, {0.f, 2.f});
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(b.gameObject().layer, tw::MatchLayers::BallInPlay);
    EXPECT_FLOAT_EQ(b.launchSpeed, 11.f);
    // An unnormalised direction scales the impulse.
    EXPECT_NEAR(b.rb->velocity().y, 22.f, 1e-4f);
    b.launch(9.f, {1.f, 0.f});
    EXPECT_NEAR(b.rb->velocity().x, 0.f, 1e-4f);
    EXPECT_NEAR(b.rb->velocity().y, 22.f, 1e-4f);
    EXPECT_EQ(g.getBallInstances().size(), 1u);
}

TEST_F(BallTest, StickyPaddleCatchesTheBallWithItsSkillOnly) {
    for (bool sticky : {false, true}) {
        SCOPED_TRACE(sticky);
        restartArena(sticky ? std::vector<PowerUps>{PowerUps::GrowthStickyPaddle} : std::vector<PowerUps>{});
        Ball& b = ballInPlay({0.3f, -7.6f}, {0.f, -9.f});
        frames(15);
        EXPECT_EQ(b.rb->isKinematic(), sticky);
        EXPECT_EQ(gm().isBallStuckToPaddle(), sticky);
        if (sticky) {
            EXPECT_EQ(b.transform().parent(), &paddleObj->transform());
            EXPECT_EQ(b.gameObject().layer, tw::MatchLayers::BallResting);
            EXPECT_EQ(b.rb->velocity(), Vector2(0.f, 0.f));
        }
    }
}

TEST_F(BallTest, SideZonesCatchOnlyWithTheSideStickySkill) {
    for (bool skill : {false, true}) {
        SCOPED_TRACE(skill);
        restartArena(skill ? std::vector<PowerUps>{PowerUps::GrowthSideSticky} : std::vector<PowerUps>{});
        eng::Collider2D& zone = *paddleObj->transform().find("StickyOuters")->getChild(0)->gameObject().getComponent<eng::Collider2D>();
        Ball& b = ballInPlay({3.f, 0.f}, {0.f, -9.f});
        b.onCollisionEnter2D(contactWith(zone));
        EXPECT_EQ(b.rb->isKinematic(), skill);
    }
}

TEST_F(BallTest, ALaunchedBallLeavesWhatItRestsOnUntouched) {
    // A ball resting on what caught it touches it when it is launched, and a ball grown by both
    // size steps overlaps the paddle even on the spawn point. The contact such a launch begins is
    // no strike: it must not catch the ball again (the launch tap would do nothing), nor count,
    // nor teleport it.
    struct Case {
        const char* name;
        std::vector<PowerUps> skills;
        enum { Paddle, Zone, SpawnPoint } restsOn;
        float x;
    };
    const Case cases[] = {
        {"sticky paddle", {PowerUps::GrowthStickyPaddle}, Case::Paddle, 0.3f},
        {"sticky side zone", {PowerUps::GrowthSideSticky}, Case::Zone, 1.2f},
        {"big ball from the spawn point", {PowerUps::GrowthStickyPaddle, PowerUps::GrowthBallSizeUp1, PowerUps::GrowthBallSizeUp2},
         Case::SpawnPoint, 0.f},
        {"big ball with the teleporter", {PowerUps::ShadowTeleporterPaddle, PowerUps::GrowthBallSizeUp1, PowerUps::GrowthBallSizeUp2},
         Case::SpawnPoint, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartArena(c.skills);
        paddle().setStickyZones(true);
        // Enough hits for a teleport.
        tw::GameManageTestAccess::ballHitCount(gm()) = 10;
        Ball& b = ball();
        if (c.restsOn == Case::SpawnPoint) {
            gm().launchBall();
        } else {
            eng::GameObject& surface = c.restsOn == Case::Paddle
                                           ? *paddleObj.get()
                                           : paddleObj->transform().find("StickyOuters")->getChild(1)->gameObject();
            ballInPlay({c.x, -8.1f}, {0.f, -1.f});
            b.stickBall(surface);
            b.launch(9.f);
        }
        frames(5);
        EXPECT_TRUE(b.rb->simulated());
        EXPECT_EQ(b.numConsecutivePaddleHits, 0);
        frames(15);
        EXPECT_FALSE(b.rb->isKinematic());
        EXPECT_EQ(b.transform().parent(), nullptr);
        EXPECT_GT(b.transform().position().y, -7.f);
    }
}

TEST_F(BallTest, TheDeathLineLosesTheBallOnce) {
    tw::GameManage& g = arena();
    Ball& b = ballInPlay({3.f, 0.f}, {0.f, -9.f});
    eng::Ref<Ball> ref(&b);
    eng::Collider2D& line = labelled("DeathBase", "DeathBase");
    b.onCollisionEnter2D(contactWith(line));
    b.onCollisionEnter2D(contactWith(line));
    EXPECT_EQ(g.getLives(), 2);
    frames(1);
    EXPECT_FALSE(ref);
    ASSERT_EQ(g.getBallInstances().size(), 1u);
    EXPECT_TRUE(ball().rb->isKinematic());
}

TEST_F(BallTest, SizeStepsGrowTheCircleAndTheChildren) {
    arena();
    Ball& b = ball();
    b.changeSize(1);
    b.changeSize(1);
    EXPECT_FLOAT_EQ(b.circle->radius(), 0.3f);
    for (eng::Transform* ch : b.transform().children()) EXPECT_FLOAT_EQ(ch->localScale().x, 1.6f);
}

TEST_F(BallTest, PoisonedRestingBallStaysPoisonedUntilLaunchedThenForItsDuration) {
    struct Case {
        std::vector<PowerUps> skills;
        float seconds;
    };
    const Case cases[] = {{{PowerUps::PoisonStartPoisoned}, 5.f},
                          {{PowerUps::PoisonStartPoisoned, PowerUps::PoisonExtendDuration}, 10.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        restartArena(c.skills);
        Ball& b = ball();
        EXPECT_TRUE(b.isPoisoned);
        EXPECT_EQ(b.color(), eng::Color(1.f, 0.f, 0.2f, 1.f));
        frames(60 * 12);
        EXPECT_TRUE(b.isPoisoned);
        b.launch(9.f);
        frames(static_cast<int>(c.seconds * 60.f) - 6);
        EXPECT_TRUE(b.isPoisoned);
        frames(12);
        EXPECT_FALSE(b.isPoisoned);
        EXPECT_EQ(b.color(), eng::Color::white());
    }
}

TEST_F(BallTest, ShadowBallLooks) {
    arena();
    Ball& b = ball();
    b.setShadowBall();
    EXPECT_TRUE(b.isShadowBall);
    EXPECT_EQ(b.color(), eng::Color(0.33f, 0.33f, 0.33f, 1.f));
    EXPECT_FLOAT_EQ(b.poison(false), 5.f);
    EXPECT_EQ(b.color(), eng::Color(0.5f, 0.f, 0.06f, 1.f));
    b.toggleShadowBallSprite(true);
    EXPECT_TRUE(b.ghostlySprite->gameObject().activeSelf());
    EXPECT_EQ(b.getShadowLifetime(), 7);
}

TEST_F(BallTest, TeleporterPaddleSendsTheBallUpAfterEnoughHits) {
    tw::GameManage& g = arena({PowerUps::ShadowTeleporterPaddle});
    Ball& b = ballInPlay({3.f, -5.f}, {0.f, -9.f});
    b.prevVelocity = {1.f, -9.f};
    tw::GameManageTestAccess::ballHitCount(g) = 3;
    b.onCollisionEnter2D(contactWith(*paddle().box));
    EXPECT_TRUE(b.rb->simulated()) << "too few hits yet";
    tw::GameManageTestAccess::ballHitCount(g) = 4;
    b.onCollisionEnter2D(contactWith(*paddle().box));
    EXPECT_FALSE(b.rb->simulated());
    int n = 0;
    while (!b.rb->simulated() && n < 60) {
        frames(1);
        ++n;
    }
    // A quarter of a second, then on with the velocity it had before the contact.
    EXPECT_NEAR(n, 15, 1);
    // The last point placed is the last frame's, just short of the goal.
    EXPECT_GT(b.transform().position().y, 8.f);
    EXPECT_LT(b.transform().position().y, 9.f);
    EXPECT_EQ(b.rb->velocity(), Vector2(1.f, -9.f));
    EXPECT_EQ(b.lastTeleport, 4);
}

// The teleport's goal lay inside a block standing across y = 9: back in the physics there the ball
// crawled through the block for seconds, far below its speed (found by sim --check).
TEST_F(BallTest, TheTeleporterNeverLeavesTheBallInsideABlock) {
    const struct {
        float blockY;
        float above, below;  // where the ball may end: above the block's top or below its bottom
    } cases[] = {{8.5f, 9.2f, 8.f}, {9.3f, 10.6f, 8.6f}};
    for (const auto& c : cases) {
        tw::GameManage& g = restartArena({PowerUps::ShadowTeleporterPaddle});
        eng::Collider2D& block = labelled("Hex", "Block");
        block.transform().setPosition({3.f, c.blockY, 0.f});
        static_cast<eng::BoxCollider2D&>(block).setSize({1.2f, 1.f});
        Ball& b = ballInPlay({3.f, -5.f}, {0.f, -9.f});
        b.prevVelocity = {0.f, -9.f};
        tw::GameManageTestAccess::ballHitCount(g) = 4;
        b.onCollisionEnter2D(contactWith(*paddle().box));
        for (int n = 0; n < 60 && !b.rb->simulated(); ++n) frames(1);
        ASSERT_TRUE(b.rb->simulated());
        const eng::Vector3 p = b.transform().position();
        EXPECT_FLOAT_EQ(p.x, 3.f);
        EXPECT_TRUE(p.y - b.radius() >= c.blockY + 0.5f || p.y + b.radius() <= c.blockY - 0.5f) << p.y;
        EXPECT_TRUE(p.y >= c.above || p.y <= c.below) << p.y;
        EXPECT_LE(p.y + b.radius(), 10.8f) << "below the top wall";
    }
}

TEST_F(BallTest, ABallTheStickyPaddleCatchesStaysCaughtWithTheTeleporter) {
    // Teleporting a caught ball would leave it resting nowhere: out of the physics, off the
    // paddle, drifting with its old velocity through everything.
    tw::GameManage& g = arena({PowerUps::ShadowTeleporterPaddle, PowerUps::GrowthStickyPaddle});
    Ball& b = ballInPlay({0.3f, -7.6f}, {0.f, -9.f});
    tw::GameManageTestAccess::ballHitCount(g) = 10;
    for (int i = 0; i < 15 && !g.isBallStuckToPaddle(); ++i) frames(1);
    ASSERT_TRUE(g.isBallStuckToPaddle());
    const eng::Vector3 caughtAt = b.transform().position();
    frames(60);
    EXPECT_TRUE(b.rb->simulated());
    EXPECT_TRUE(b.rb->isKinematic());
    EXPECT_EQ(b.rb->velocity(), Vector2(0.f, 0.f));
    EXPECT_EQ(b.transform().parent(), &paddleObj->transform());
    EXPECT_NEAR(b.transform().position().y, caughtAt.y, 1e-4f);
}
TEST_F(BallTest, HeavyTriggerSpendsWhatStrengthIsLeft) {
    tw::BallTrigger t;
    t.passThroughStrengthLeft = 3;
    const struct {
        int needed, taken, left;
    } steps[] = {{1, 1, 2}, {2, 2, 0}, {1, 0, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(t.Damage(s.needed), s.taken);
        EXPECT_EQ(t.passThroughStrengthLeft, s.left);
    }
    t.passThroughStrengthLeft = 2;
    EXPECT_EQ(t.Damage(5), 2);
    EXPECT_EQ(t.passThroughStrengthLeft, 0);
}

}  // namespace
