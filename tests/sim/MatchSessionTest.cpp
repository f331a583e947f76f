// Headless matches of the real Game screen: the bot plays them, the same seed plays them the
// same way, a recorded session plays back to the same result, and the bot never continues.
#include "sim/AutoPlayer.h"
#include "sim/MatchSession.h"
#include "sim/SessionFile.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Ball.h"
#include "match/GameManage.h"
#include "support/EngineFixture.h"
#include "support/GameManageTestAccess.h"
#include "SimFixture.h"

#include <gtest/gtest.h>

using namespace tw;
using tw::sim::MatchSession;
using tw::sim::SimRequest;

namespace {

using MatchSessionTest = twtest::SimFixture;

TEST_F(MatchSessionTest, TheBotCatchesTheBallAndBreaksBlocks) {
    SimRequest rq;
    rq.level = smallLevel();
    rq.maxSeconds = 120.0;
    std::string error;
    const auto r = MatchSession::runBot(rq, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->result, "won");
    EXPECT_EQ(r->lives, 3) << "no ball lost on an open field";
    EXPECT_EQ(r->destructibleHexes, 3);
    EXPECT_GT(r->ballHits, 0);
    EXPECT_EQ(r->coins, r->score / 16);
}

TEST_F(MatchSessionTest, TheSameSeedPlaysTheSameMatch) {
    SimRequest rq;
    rq.biome = BiomeType::Water;
    rq.levelId = -1;  // generated from the seed
    rq.seed = 41;
    rq.maxSeconds = 40.0;
    std::string error;
    const auto a = MatchSession::runBot(rq, error);
    const auto b = MatchSession::runBot(rq, error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(a->deterministicPart(), b->deterministicPart());
    rq.seed = 42;
    const auto c = MatchSession::runBot(rq, error);
    ASSERT_TRUE(c);
    EXPECT_NE(a->deterministicPart(), c->deterministicPart()) << "another seed, another generated field";
}

TEST_F(MatchSessionTest, ARecordedSessionPlaysBackToTheSameLine) {
    sim::SessionFile file;
    file.seed = 7;
    file.biome = BiomeType::Fire;
    file.levelId = 1;
    file.build = sim::SessionFile::thisBuild();

    // The bot plays while everything it touches is recorded, as a person's play would be.
    MatchSession::Setup setup;
    setup.request = MatchSession::requestOf(file);
    setup.record = true;
    std::string error;
    std::unique_ptr<MatchSession> live = MatchSession::open(setup, error);
    ASSERT_TRUE(live) << error;
    std::string outcome;
    while ((outcome = live->outcome()).empty() && live->frames() < 60 * 400) live->step(1.0 / 60.0);
    ASSERT_EQ(outcome, "won");
    file.input = eng::Input::get().stopRecording();
    const std::string liveLine = live->result(outcome).deterministicPart();
    live.reset();

    sim::SessionFile readBack;
    ASSERT_TRUE(readBack.fromText(file.toText(), error)) << error;
    const auto replayed = MatchSession::runReplay(readBack, false, error);
    ASSERT_TRUE(replayed) << error;
    EXPECT_EQ(replayed->deterministicPart(), liveLine);
}

TEST_F(MatchSessionTest, AfterALossTheBotLetsGoAndNeverContinues) {
    MatchSession::Setup setup;
    setup.request.level = smallLevel();
    std::string error;
    std::unique_ptr<MatchSession> s = MatchSession::open(setup, error);
    ASSERT_TRUE(s) << error;
    for (int i = 0; i < 120; ++i) s->step(1.0 / 60.0);
    GameManage& gm = *s->match();
    tw::GameManageTestAccess::lives(gm) = 1;
    // A miss: the ball in play is put on the death line.
    for (int i = 0; i < 60 && gm.getLives() > 0; ++i) {
        for (auto& b : gm.getBallInstances()) {
            if (b && !b->rb->isKinematic()) b->transform().setPosition({4.f, -10.1f, 0.f}), b->rb->setVelocity({0.f, -9.f});
        }
        s->step(1.0 / 60.0);
    }
    ASSERT_EQ(s->outcome(), "lost");
    for (int i = 0; i < 600; ++i) s->step(1.0 / 60.0);
    EXPECT_TRUE(s->bot()->gaveUp());
    EXPECT_EQ(gm.getLives(), 0);
    EXPECT_FALSE(gm.hasUsedContinue());
    EXPECT_TRUE(gm.scene.LosePanel->activeSelf());
    EXPECT_TRUE(eng::Input::get().touches().empty()) << "the finger is off the screen";
}

// With the additional paddle the ball rests on the first paddle, two units left of the finger, and
// the sticky paddle catches it on whichever paddle it meets: the bot aimed the launch with its
// finger and sent the ball up an empty column again and again (Fire 3 took up to four times as
// long). Sturdy blocks in one column off the centre show it: every launch leaves from under them.
TEST_F(MatchSessionTest, TheBotLaunchesFromWhereTheBallRestsOnTheSecondPaddle) {
    for (const std::vector<PowerUps>& loadout :
         {std::vector<PowerUps>{PowerUps::WaterAdditionalPaddle}, std::vector<PowerUps>{PowerUps::WaterAdditionalPaddle, PowerUps::GrowthStickyPaddle}}) {
        // Both at x = 3.6, far enough up that the ball cannot miss them on its way up.
        std::unique_ptr<MatchSession> s = openOn(sturdyBlocks({{3, 10, 0}, {3, 12, 0}}), loadout);
        ASSERT_TRUE(s);
        std::vector<float> launchedAt;
        std::vector<bool> wasResting;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            const auto& balls = s->match()->getBallInstances();
            wasResting.assign(balls.size(), false);
            for (size_t i = 0; i < balls.size(); ++i) wasResting[i] = balls[i] && balls[i]->rb->isKinematic();
            s->step(1.0 / 60.0);
            for (size_t i = 0; i < balls.size() && i < wasResting.size(); ++i) {
                if (wasResting[i] && balls[i] && !balls[i]->rb->isKinematic()) launchedAt.push_back(balls[i]->transform().position().x);
            }
        }
        const bool sticky = loadout.size() > 1;
        ASSERT_GE(launchedAt.size(), sticky ? 3u : 1u) << "the sticky paddle catches every ball";
        // A straight launch hits the column from 0.7 either side of it; the hand is off by up to 0.3.
        for (float x : launchedAt) EXPECT_NEAR(x, 3.6f, 1.f) << (sticky ? "sticky paddle" : "two paddles");
    }
}

// The shadow launch sends the balls off at 45 degrees; the bot picked its launch spot for a straight
// launch, so with the sticky paddle a ball could be sent round the same path past the last blocks
// for the rest of the match (Water 6 timed out after 15 minutes). Every launch must reach the
// one block soon.
TEST_F(MatchSessionTest, TheBotAimsTheShadowLaunchAlongItsSlant) {
    std::unique_ptr<MatchSession> s = openOn(sturdyBlocks({{3, 10, 0}}), {PowerUps::ShadowLaunch, PowerUps::GrowthStickyPaddle});
    ASSERT_TRUE(s);
    GameManage& gm = *s->match();
    int launches = 0, reached = 0;
    bool flying = false;
    int hitsAtLaunch = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const bool resting = gm.isReadyToLaunchBall() || gm.isBallStuckToPaddle();
        s->step(1.0 / 60.0);
        if (resting && !(gm.isReadyToLaunchBall() || gm.isBallStuckToPaddle())) {
            ++launches, flying = true, hitsAtLaunch = gm.getBallHitCount();
        } else if (flying && gm.getBallHitCount() > hitsAtLaunch) {
            ++reached, flying = false;
        } else if (flying && gm.isBallStuckToPaddle()) {
            flying = false;
        }
    }
    ASSERT_GE(launches, 3);
    EXPECT_GE(reached, launches - 1) << "launches that reached the block before the ball came back";
}

// With the sticky paddle every launch of a lone ball under the shadow launch leaves 45 degrees to
// the right, from wherever the paddle caught it: a block high up on the right is out of every such
// path (Water 7 timed out with four of them left). A player lets the ball fall for a fresh pair,
// whose second ball leaves to the left; so must the bot.
TEST_F(MatchSessionTest, TheBotLetsABallFallWhenNoLaunchReachesABlock) {
    // At (3.6, 9).
    std::unique_ptr<MatchSession> s = openOn(sturdyBlocks({{3, 12, 0}}), {PowerUps::ShadowLaunch, PowerUps::GrowthStickyPaddle});
    ASSERT_TRUE(s);
    GameManage& gm = *s->match();
    s->step(1.0 / 60.0);
    // The lone ball: its shadow twin goes.
    ASSERT_EQ(gm.getBallInstances().size(), 2u);
    gm.getBallInstances()[1]->onDeath();
    for (int frame = 0; frame < 60 * 60 && gm.getBallHitCount() == 0; ++frame) s->step(1.0 / 60.0);
    EXPECT_GT(gm.getBallHitCount(), 0) << "the block was never reached";
    EXPECT_EQ(gm.getLives(), 2) << "one ball let fall";
}

TEST(SessionFile, BadFilesSayWhatIsWrong) {
    const std::string good =
        "tarnwick-session 1\nbuild tarnwick 0.1.0\nseed 3\nlevel Earth 4\nloadout EarthQuake FireBallSpeedUp1\nview 540 960\n"
        "tarnwick-input 1\nframes 0.016666666666666666 2\ndown 0 0 7 0.5 0.1\n";
    sim::SessionFile f;
    std::string error;
    ASSERT_TRUE(f.fromText(good, error)) << error;
    EXPECT_EQ(f.seed, 3u);
    EXPECT_EQ(f.biome, BiomeType::Earth);
    EXPECT_EQ(f.levelId, 4);
    EXPECT_EQ(f.loadout, (std::vector<PowerUps>{PowerUps::EarthQuake, PowerUps::FireBallSpeedUp1}));
    EXPECT_EQ(f.input.frameDeltas.size(), 2u);
    EXPECT_EQ(f.input.events.size(), 1u);
    sim::SessionFile again;
    ASSERT_TRUE(again.fromText(f.toText(), error)) << error;
    EXPECT_EQ(again.toText(), f.toText());

    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::pair<std::string, std::string> bad[] = {
        {"tarnwick-input 1\nframes 0.016 1\n", "expected \"tarnwick-session 1\""},
        {replace("seed 3", "seed three"), "line 3"},
        {replace("Earth 4", "Lava 4"), "unknown biome"},
        {replace("EarthQuake", "Earthquake"), "unknown skill"},
        {replace("view 540 960", "view 540"), "line 6"},
        {good.substr(0, good.find("tarnwick-input")), "no input recording"},
        {replace("down 0 0 7", "down x 0 7"), "line 9"},
        // Numbers past their field's range, and a recording that asks for endless memory.
        {replace("seed 3", "seed 4294967296"), "line 3: the seed is not a whole number"},
        {replace("Earth 4", "Earth 99999999999"), "line 4: the level id is not a whole number"},
        {replace("view 540 960", "view 540 1e400"), "line 6"},
        {replace("frames 0.016666666666666666 2", "frames 0.016 1000000000"), "line 8: a recording holds at most"},
    };
    for (const auto& [text, says] : bad) {
        sim::SessionFile g;
        EXPECT_FALSE(g.fromText(text, error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(SimArguments, BiomesSkillsAndLevels) {
    EXPECT_EQ(sim::parseBiome("shadow"), BiomeType::Shadow);
    EXPECT_EQ(sim::parseBiome("Fire"), BiomeType::Fire);
    EXPECT_FALSE(sim::parseBiome("Random"));
    EXPECT_FALSE(sim::parseBiome("Lava"));
    std::vector<PowerUps> skills;
    std::string unknown;
    EXPECT_TRUE(sim::parseLoadout("", skills, unknown));
    EXPECT_TRUE(skills.empty());
    EXPECT_TRUE(sim::parseLoadout(" WaterExtraLife1, EarthQuake ", skills, unknown));
    EXPECT_EQ(skills, (std::vector<PowerUps>{PowerUps::WaterExtraLife1, PowerUps::EarthQuake}));
    EXPECT_FALSE(sim::parseLoadout("EarthQuake,Placeholder", skills, unknown));
    EXPECT_EQ(unknown, "Placeholder");
}

TEST_F(MatchSessionTest, ResultLineKeepsItsFieldsInOrder) {
    EXPECT_EQ(sim::checkLevel(BiomeType::Fire, 10).problem, "");
    EXPECT_EQ(sim::checkLevel(BiomeType::Fire, -1).problem, "");
    EXPECT_NE(sim::checkLevel(BiomeType::Fire, 11).problem, "");
    EXPECT_EQ(sim::checkLevel(BiomeType::Fire, 11).exitCode, 2);
    sim::SimResult r;
    r.loadout = {PowerUps::EarthQuake};
    r.essence = {{BiomeType::Fire, 2}};
    EXPECT_EQ(r.toJsonLine().rfind(
                  "{\"biome\":\"Fire\",\"level\":0,\"seed\":0,\"loadout\":[\"EarthQuake\"],\"result\":\"timeout\",\"score\":0,"
                  "\"time\":0.0,\"lives\":0,\"ballHits\":0,\"blocksDestroyed\":0,\"destructibleHexes\":0,\"essence\":{\"Fire\":2},"
                  "\"coins\":0,\"gameSeconds\":0.0,\"frames\":0,\"skillsFired\":0,\"wallSeconds\":",
                  0),
              0u)
        << r.toJsonLine();
}

}  // namespace
