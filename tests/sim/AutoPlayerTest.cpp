// The autoplay bot's hands: the human-like one sees a reaction late, re-aims only when it sees
// it must, and plays the same game for a seed; either bot lifts its finger when its match is
// paused or left, so the menus and the guide hear only the player.
#include "sim/AutoPlayer.h"
#include "sim/HumanHand.h"
#include "sim/MatchSession.h"

#include "engine/input/Input.h"
#include "match/GameManage.h"
#include "scenes/Screens.h"
#include "shell/MasterManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tw;
using tw::sim::HumanHand;
using tw::sim::SeenBall;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(HumanHand, SeesABounceOnlyAReactionAfterIt) {
    HumanHand hand(5);
    const float r = hand.reaction();
    EXPECT_GE(r, HumanHand::kMinReaction);
    EXPECT_LE(r, HumanHand::kMaxReaction);
    sim::Playfield field;
    // A ball coming down the middle that a block sends back up at t = 1 s.
    auto shown = [](double t) {
        const float vy = t < 1.0 ? -9.f : 9.f;
        const float y = t < 1.0 ? 5.f - 9.f * static_cast<float>(t) : -4.f + 9.f * static_cast<float>(t - 1.0);
        return SeenBall{{0.f, y}, {0.f, vy}, false};
    };
    std::vector<SeenBall> balls;
    double firstSeenGoingUp = -1.0;
    for (int frame = 0; frame < 120; ++frame) {
        const double t = frame * kFrame;
        balls = {shown(t)};
        hand.see(balls, field, t);
        ASSERT_EQ(balls.size(), 1u);
        if (t < 1.0) {
            // Carried forward along its line, it is seen about where it is (the misjudged
            // direction moves it sideways a little).
            EXPECT_NEAR(balls[0].pos.y, shown(t).pos.y, 0.05f) << t;
        }
        if (firstSeenGoingUp < 0.0 && balls[0].vel.y > 0.f) firstSeenGoingUp = t;
    }
    EXPECT_GE(firstSeenGoingUp, 1.0 + r - kFrame);
    EXPECT_LE(firstSeenGoingUp, 1.0 + r + kFrame);
}

TEST(HumanHand, ReAimsOnlyWhenOffAndNoSoonerThanAReaction) {
    HumanHand hand(9);
    const float r = hand.reaction();
    const float first = hand.plan(3.f, 0.f, 0.0);
    // Sent three units: it lands near the spot, a tenth of the move off at most a few times over.
    EXPECT_NEAR(first, 3.f, 4.f * HumanHand::kEndpointScatter * 3.f);
    // A spot within the tolerance is not worth a new move.
    EXPECT_EQ(hand.plan(first + 0.5f * HumanHand::kTolerance, first, 2.0 * r), first);
    // One well off is, but only once a reaction has passed since the last plan.
    const float far = first - 2.f;
    EXPECT_EQ(hand.plan(far, first, 0.9 * r), first);
    EXPECT_NEAR(hand.plan(far, first, r), far, 4.f * HumanHand::kEndpointScatter * 2.f);
    // A skill's readiness is noticed a reaction after it came.
    EXPECT_FALSE(hand.noticed(true, 10.0));
    EXPECT_FALSE(hand.noticed(true, 10.0 + 0.9 * r));
    EXPECT_TRUE(hand.noticed(true, 10.0 + r));
    EXPECT_FALSE(hand.noticed(false, 10.0 + 2 * r));
}

class BotTest : public twtest::EngineFixture {};

TEST_F(BotTest, TheHumanLikeBotPlaysTheSameGameForASeedAndNotThePerfectOne) {
    engine.reset();
    sim::SimRequest rq;
    rq.biome = BiomeType::Earth;
    rq.levelId = 2;
    rq.bot = sim::BotKind::Human;
    rq.seed = 11;
    rq.maxSeconds = 60.0;
    std::string error;
    const auto a = sim::MatchSession::runBot(rq, error);
    const auto b = sim::MatchSession::runBot(rq, error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(a->deterministicPart(), b->deterministicPart());
    EXPECT_GT(a->ballHits, 0) << "it plays";
    rq.seed = 12;
    const auto other = sim::MatchSession::runBot(rq, error);
    rq.seed = 11;
    rq.bot = sim::BotKind::Perfect;
    const auto perfect = sim::MatchSession::runBot(rq, error);
    ASSERT_TRUE(other && perfect) << error;
    EXPECT_NE(other->deterministicPart(), a->deterministicPart()) << "another seed, another person";
    EXPECT_NE(perfect->deterministicPart(), a->deterministicPart());
}

// One row of blocks across the field at `row`, too tough to break within the test.
LevelData rowOfBlocks(int row, int health, std::initializer_list<int> columns) {
    LevelData l;
    l.levelId = 1;
    l.biomeType = BiomeType::Fire;
    l.gridCellSize = {1.2f, 1.f, 1.f};
    l.pointMultiplier = 1.f;
    for (int x : columns) {
        HexData h;
        h.hexType = HexType::FireBiome;
        h.health = health;
        h.points = 50;
        h.hexScaleFactor = {1.f, 1.f};
        h.cellLocation = {x, row, 0};
        l.hexData.push_back(h);
    }
    return l;
}

// Where a person loses balls: a wall just above the paddle's room sends the ball back in half a
// second, wherever it struck, and a reaction late with a hand that lands near its spot misses some
// of those; the perfect bot misses none. Blocks at the top leave time to read every ball: the
// human-like bot keeps its lives there. Counted over six people (seeds), since one of them may
// send the ball through the wall's gap early and spend the minute above it.
TEST_F(BotTest, TheHumanLikeBotLosesBallsToAQuickWallAndNotToAFarRow) {
    struct Case {
        const char* name;
        LevelData level;
        sim::BotKind bot;
        int fewestLosing, mostLosing;  // runs of six that lose a ball
    };
    const LevelData wall = rowOfBlocks(-5, 4, {-4, -3, -2, -1, 0, 1, 2, 3});
    const LevelData far = rowOfBlocks(11, 2, {-2, 0, 2});
    const Case cases[] = {
        {"a person at the wall", wall, sim::BotKind::Human, 4, 6},
        {"the perfect bot at the wall", wall, sim::BotKind::Perfect, 0, 0},
        {"a person under a far row", far, sim::BotKind::Human, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int losing = 0;
        std::string lines;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            engine.reset();
            sim::SimRequest rq;
            rq.level = c.level;
            rq.bot = c.bot;
            rq.seed = seed;
            rq.maxSeconds = 60.0;
            std::string error;
            const auto r = sim::MatchSession::runBot(rq, error);
            ASSERT_TRUE(r) << error;
            EXPECT_GT(r->ballHits, 0) << "it plays, seed " << seed;
            if (r->lives < 3) ++losing;
            lines += r->toJsonLine() + "\n";
        }
        EXPECT_GE(losing, c.fewestLosing) << lines;
        EXPECT_LE(losing, c.mostLosing) << lines;
    }
}

// As `play --autoplay` plays: the bot on the match of the screen flow, a person at the menus, who
// pauses and goes to the main menu, or leaves straight from play.
TEST_F(BotTest, EitherBotLetsGoWhenItsMatchIsPausedOrLeft) {
    for (const sim::BotKind kind : {sim::BotKind::Perfect, sim::BotKind::Human}) {
        for (const bool pauseFirst : {true, false}) {
            SCOPED_TRACE(std::string(kind == sim::BotKind::Human ? "human" : "perfect") + (pauseFirst ? ", paused" : ""));
            engine.reset();
            engine = std::make_unique<eng::Engine>();
            scenes::registerScreens(*engine, {"Game", GenericDictionary::forLevel(2, BiomeType::Fire)});
            ASSERT_TRUE(engine->loadSceneNow(scenes::kMasterScene));
            GameManage* gm = nullptr;
            for (int i = 0; i < 600 && !(gm = GameManage::instance()); ++i) frames(1);
            ASSERT_NE(gm, nullptr);
            gm->gameObject().addComponent<sim::AutoPlayer>().setSeed(3, kind);
            // Nothing else touches the screen here.
            eng::Input& in = eng::Input::get();
            auto botTouching = [&] { return !in.touches().empty(); };
            for (int i = 0; i < 600 && gm->getBallHitCount() == 0; ++i) frames(1);
            ASSERT_GT(gm->getBallHitCount(), 0);
            ASSERT_TRUE(botTouching());
            if (pauseFirst) {
                gm->OnPauseClicked();
                frames(3);
                EXPECT_FALSE(botTouching()) << "paused";
                gm->OnResumeClicked();
                frames(3);
                EXPECT_TRUE(botTouching()) << "playing on";
                gm->OnPauseClicked();
                frames(3);
            }
            gm->OnQuitToMainMenuClicked();
            for (int i = 0; i < 600 && (GameManage::instance() || MasterManager::instance()->isLoading); ++i) frames(1);
            frames(2);
            EXPECT_EQ(MasterManager::instance()->currentScene, "MainMenu");
            EXPECT_TRUE(in.touches().empty()) << "the menus hear no finger of the bot";
        }
    }
}

}  // namespace
