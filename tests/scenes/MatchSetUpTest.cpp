// Match set-up on the real Game screen: what each passive skill changes at the start, the level
// build, the time-scale stack and pausing.
#include "blocks/BlockTemplates.h"
#include "blocks/Hex.h"
#include "dialogue/Elementalist.h"
#include "engine/Analytics.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "match/FallOutBarrier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/MatchFixture.h"

#include <cmath>

namespace {

using namespace twtest;
using tw::GameManage;

// Each test starts a match on the real Game screen through the fixture and reads the outcome from
// the GameManage it gets back, the widgets on its scene and the engine's physics and clock.
// Settings that shape the start, such as the skills or the guide, have to be in place before
// startMatch. A test that needs a second match calls restart() first. Progress is made by running
// frames, so waits are counted in frames rather than in seconds.
class MatchSetUpTest : public MatchFixture {};

// One row of the passive skill table. paddleX holds one expected x per paddle, so its length is
// also the expected number of paddles.
struct SetUpCase {
    const char* name;
    std::vector<PowerUps> skills;
    int lives;
    float combo;
    std::vector<float> paddleX;
    float paddleWidth;
    // Counts ball objects, not balls in the sense of getNumBalls(): with ShadowLaunch there are
    // two objects while getNumBalls() still gives 1.
    int balls;
};

TEST_F(MatchSetUpTest, PassiveSkillsShapeTheStart) {
    // The plain row is the baseline the others differ from: 3 lives, combo 1, one paddle of width
    // 2 at x 0. GrowthPaddleWidthUp takes that width from 2 to 2.6, a factor of 1.3, and has to
    // reach both paddles when there are two.
    const std::vector<SetUpCase> cases = {
        {"plain", {}, 3, 1.f, {0.f}, 2.f, 1},
        {"three extra lives", {PowerUps::WaterExtraLife1, PowerUps::WaterExtraLife2, PowerUps::WaterExtraLife3}, 6, 1.f, {0.f}, 2.f, 1},
        {"one extra life", {PowerUps::WaterExtraLife2}, 4, 1.f, {0.f}, 2.f, 1},
        {"base combo", {PowerUps::PoisonIncreaseBaseCombo}, 3, 2.f, {0.f}, 2.f, 1},
        {"two paddles", {PowerUps::WaterAdditionalPaddle}, 3, 1.f, {-2.f, 2.f}, 2.f, 1},
        {"two wide paddles", {PowerUps::WaterAdditionalPaddle, PowerUps::GrowthPaddleWidthUp}, 3, 1.f, {-2.f, 2.f}, 2.6f, 1},
        {"shadow launch", {PowerUps::ShadowLaunch}, 3, 1.f, {0.f}, 2.f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        GameManage& g = startMatch(threeBlocks(), c.skills);
        EXPECT_EQ(g.getLives(), c.lives);
        EXPECT_FLOAT_EQ(g.getCurrentCombo(), c.combo);
        // At the start the current combo equals the base combo, so a skill that raises the base
        // has to raise both.
        EXPECT_FLOAT_EQ(g.getBaseCombo(), c.combo);
        // Fatal on a mismatch, because the loop below indexes the paddles by the length of
        // paddleX.
        ASSERT_EQ(g.scene.paddles.size(), c.paddleX.size());
        for (size_t i = 0; i < c.paddleX.size(); ++i) {
            EXPECT_NEAR(paddle(i).transform().position().x, c.paddleX[i], 1e-5f);
            EXPECT_NEAR(paddle(i).getComponent<tw::Paddle>()->box->size().x, c.paddleWidth, 1e-5f);
        }
        EXPECT_EQ(static_cast<int>(g.getBallInstances().size()), c.balls);
        EXPECT_EQ(g.getNumBalls(), 1);
        EXPECT_TRUE(g.isReadyToLaunchBall());
        EXPECT_TRUE(g.isFirstLaunch());
    }
}

TEST_F(MatchSetUpTest, BuildsOneBlockPerRecordInItsCellAndCountsThem) {
    GameManage& g = startMatch(threeBlocks());
    EXPECT_EQ(g.getDestructibleHexes(), 3);
    ASSERT_EQ(g.getHexes().size(), 3u);
    const eng::Transform& grid = g.scene.gridInstance->transform();
    // The grid holds the blocks and nothing else, so a stray helper object under it would show up
    // here.
    EXPECT_EQ(grid.childCount(), 3);
    // Cell (0, 12): an even row, 0.75 of a cell height per row.
    EXPECT_NEAR(g.getHexes()[0]->transform().position().x, 0.f, 1e-4f);
    // Row 12 at 0.75 per row gives 12 * 0.75 = 9 for a cell height of 1.
    EXPECT_NEAR(g.getHexes()[0]->transform().position().y, 9.f, 1e-4f);
    // The offset of 1.2 equals the block's own x scale, checked in the next line.
    EXPECT_NEAR(g.getHexes()[2]->transform().position().x, 1.2f, 1e-4f);
    EXPECT_NEAR(g.getHexes()[0]->transform().localScale().x, 1.2f, 1e-5f);
    // Without gravity a ball in flight keeps its course between hits instead of curving down.
    EXPECT_EQ(eng::physics().gravity(), eng::Vector2(0.f, 0.f));
}

TEST_F(MatchSetUpTest, CollisionMatrixKeepsEachLayerToItsPartners) {
    startMatch(threeBlocks());
    const int ball = tw::MatchLayers::BallInPlay, resting = tw::MatchLayers::BallResting, chunk = tw::MatchLayers::EarthChunk;
    const int drop = tw::BlockTemplates::kEssenceLayer, field = 0;
    // A ball in play, an earth chunk and a drop each meet the field but pass through the ball in
    // play and through their own kind. A resting ball meets none of the layers it is paired with
    // here, the field included.
    const struct {
        int a, b;
        bool collide;
    } pairs[] = {{ball, field, true},     {ball, ball, false},  {resting, field, false}, {resting, ball, false},
                 {resting, drop, false},  {chunk, field, true}, {chunk, ball, false},    {chunk, chunk, false},
                 {drop, field, true},     {drop, ball, false},  {drop, drop, false}};
    for (const auto& p : pairs) {
        // The rows have no names, so a failure is told apart by its two layer numbers.
        SCOPED_TRACE(testing::Message() << p.a << " with " << p.b);
        EXPECT_EQ(eng::physics().getLayerCollision(p.a, p.b), p.collide);
    }
}

TEST_F(MatchSetUpTest, ReadOutsStartAtZeroAndLivesCountUp) {
    // The base combo skill makes the label start at 2, which shows that the read-out takes the
    // match's real combo and not a fixed 1.
    GameManage& g = startMatch(threeBlocks(), {PowerUps::PoisonIncreaseBaseCombo});
    EXPECT_EQ(g.scene.ScoreText->text(), "Score: 0");
    EXPECT_EQ(g.scene.ComboText->text(), "Combo: 2");
    EXPECT_EQ(g.scene.TimeText->text(), "0:00.00");
    EXPECT_EQ(g.scene.EssenceText->text(), "Essence: 0");
    // One step of the count-up every 0.55 s: x1, x2, x3.
    frames(20);
    // At 60 frames a second 0.55 s is 33 frames. With x1 up by frame 20, x2 is due by frame 53 and
    // x3 by frame 86, and the last check at frame 113 leaves some slack.
    EXPECT_EQ(g.scene.LivesText->text(), "x1");
    frames(33);
    EXPECT_EQ(g.scene.LivesText->text(), "x2");
    frames(60);
    EXPECT_EQ(g.scene.LivesText->text(), "x3");
}

TEST_F(MatchSetUpTest, BarrierOnlyWithItsSkillAndGoneAtItsFirstBall) {
    startMatch(threeBlocks());
    EXPECT_EQ(engine->findObjectOfType<tw::FallOutBarrier>(), nullptr);

    restart();
    startMatch(threeBlocks(), {PowerUps::EarthFallOutBarrier});
    tw::FallOutBarrier* barrier = engine->findObjectOfType<tw::FallOutBarrier>();
    ASSERT_NE(barrier, nullptr);
    // The ball destroys the barrier during the frames below, so the raw pointer must not be used
    // after them. The Ref tests false once its object is gone.
    eng::Ref<eng::GameObject> barrierObj(&barrier->gameObject());
    // Read now, since the checks at the end need the height after the barrier itself has gone.
    const float barrierY = barrierObj->transform().position().y;
    // A ball dropped above it, falling.
    tw::Ball& b = ball();
    // These steps put the ball in play without a launch. It is detached so that no parent moves
    // it, made dynamic so that a collision can turn it, and moved off the resting layer, which
    // does not even meet the field.
    b.transform().setParent(nullptr);
    b.transform().setPosition({3.f, barrierY + 1.f, 0.f});
    body(b).setBodyType(eng::RigidbodyType2D::Dynamic);
    b.gameObject().layer = tw::MatchLayers::BallInPlay;
    b.launchSpeed = 9.f;
    body(b).setVelocity({0.f, -9.f});
    // From 1 unit above at 9 units a second the ball needs about 0.11 s to arrive, so 30 frames
    // cover the hit and part of the way back up.
    frames(30);
    EXPECT_FALSE(barrierObj);
    // Being above the barrier's height and moving up proves a bounce; a ball that broke the
    // barrier and fell through would fail both checks.
    EXPECT_GT(b.transform().position().y, barrierY);
    EXPECT_GT(body(b).velocity().y, 0.f);
}

TEST_F(MatchSetUpTest, SkillsPlayedIsSentForAtMostNineSkills) {
    // A file that does not exist yet reads as an empty string, which counts as no events.
    auto eventLines = [] { return eng::files::readText(eng::analytics::filePath()).value_or(""); };
    startMatch(threeBlocks(), {PowerUps::FireBallSpeedUp1, PowerUps::WaterExtraLife1});
    const std::string two = eventLines();
    // The event is matched in two pieces because the utc value between them differs from run to
    // run. The second piece also fixes the slots to the order in which the skills were given.
    EXPECT_NE(two.find(R"("event":"skillsPlayed","utc")"), std::string::npos);
    EXPECT_NE(two.find(R"({"slot0":"FireBallSpeedUp1","slot1":"WaterExtraLife1"})"), std::string::npos);

    std::vector<PowerUps> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(static_cast<PowerUps>(i));
    // Clears the event of the first match; otherwise its skillsPlayed line would still be found
    // and the last check would fail.
    eng::files::writeAtomic(eng::analytics::filePath(), "");
    restart();
    startMatch(threeBlocks(), ten);
    EXPECT_EQ(eventLines().find("skillsPlayed"), std::string::npos);
}

TEST_F(MatchSetUpTest, GuideHintsHoldThePlayUntilTheyAreRead) {
    // Has to be set before startMatch, which builds the screen.
    withGuide = true;
    GameManage& g = startMatch(threeBlocks());
    frames(30);
    tw::Elementalist* guide = tw::Elementalist::instance();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->getIsShowing());
    // Touches go to the guide: no launch, and the clock does not start.
    doubleTap();
    frames(60);
    EXPECT_TRUE(g.isReadyToLaunchBall());
    // Exactly zero after all these frames: the clock has not started, rather than started late.
    EXPECT_EQ(g.getTime(), 0.f);
    // The basics and the biome's hint, each tapped through.
    for (int i = 0; i < 60 && guide->getIsShowing(); ++i) {
        // The loop is capped at 60 taps, so a guide that never closes fails the assertion below
        // instead of hanging the test.
        tap();
        frames(20);
    }
    ASSERT_FALSE(guide->getIsShowing());
    // Keeps the last reading tap well apart from the double tap that follows.
    frames(30);
    doubleTap();
    EXPECT_FALSE(g.isReadyToLaunchBall());
}

TEST_F(MatchSetUpTest, TimeScaleStackPopsWhateverIsOnTop) {
    GameManage& g = startMatch(threeBlocks());
    EXPECT_EQ(g.getTimeScaleStack(), std::vector<float>{1.f});
    // Slow time pushes 0.5; a pause on top of it resumes to half speed.
    g.setTimeScale(0.5f);
    // Pausing stops time on top of the 0.5 entry, and resuming takes off just that top entry. The
    // scale must therefore return to 0.5 and the stack to 1, 0.5, not straight to normal speed.
    g.OnPauseClicked();
    EXPECT_EQ(eng::time().timeScale(), 0.f);
    EXPECT_TRUE(g.scene.pauseMenu->activeSelf());
    EXPECT_FALSE(g.scene.pauseButton->activeSelf());
    g.OnResumeClicked();
    EXPECT_EQ(eng::time().timeScale(), 0.5f);
    EXPECT_EQ(g.getTimeScaleStack(), (std::vector<float>{1.f, 0.5f}));
    EXPECT_FALSE(g.scene.pauseMenu->activeSelf());
    EXPECT_TRUE(g.scene.pauseButton->activeSelf());
    g.goToPrevTimeScale();
    EXPECT_EQ(eng::time().timeScale(), 1.f);
    // An unbalanced pop runs the game at normal speed instead of freezing it.
    g.goToPrevTimeScale();
    EXPECT_EQ(eng::time().timeScale(), 1.f);
}

TEST_F(MatchSetUpTest, GoingToTheBackgroundPausesOnlyDuringPlay) {
    GameManage& g = startMatch(threeBlocks());
    // Before the first launch there is no play to interrupt, so a trip to the background leaves
    // the menu closed and the time scale at 1.
    engine->setApplicationPaused(true);
    engine->setApplicationPaused(false);
    EXPECT_FALSE(g.scene.pauseMenu->activeSelf());
    EXPECT_EQ(eng::time().timeScale(), 1.f);
    doubleTap();
    // The double tap must really have launched the ball, as the pause below depends on it.
    ASSERT_FALSE(g.isFirstLaunch());
    engine->setApplicationPaused(true);
    EXPECT_TRUE(g.scene.pauseMenu->activeSelf());
    EXPECT_EQ(eng::time().timeScale(), 0.f);
    // Coming back leaves the menu up.
    engine->setApplicationPaused(false);
    EXPECT_TRUE(g.scene.pauseMenu->activeSelf());
}

TEST_F(MatchSetUpTest, MissingLevelLeavesAnEmptyFieldAndSaysSo) {
    // Made before the screen loads, because the warnings checked at the end are logged while the
    // match sets itself up.
    eng::LogCapture log;
    tw::scenes::registerScreens(*engine);
    tw::MatchRequest r;
    r.levelId = 99;
    r.biome = BiomeType::Water;
    // The request has to be handed over before the Game scene loads. This test does so itself,
    // since it wants a level id that has no level.
    tw::scenes::setNextMatch(r);
    engine->loadSceneNow("Game");
    frames(2);
    ASSERT_NE(GameManage::instance(), nullptr);
    EXPECT_EQ(GameManage::instance()->getHexes().size(), 0u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "No level 99 in biome Water"));
    // No profile was set up here either, and the match reports that as a warning and carries on.
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "MasterPlayerData is null"));
}

}  // namespace

namespace {

using namespace twtest;

// Presses the buttons through touch input at their place on the screen, where the tests above call
// the click handlers directly. This also covers that a touch finds the button and does not reach
// the ball as well.
class MatchPauseTest : public MatchFixture {
protected:
    // Taps the centre of a UI element, as a finger would.
    void tapElement(eng::GameObject& g) {
        // The position is taken once, before the touch, as the tap may hide the element. The frame
        // between down and up lets the press be seen before the release.
        const eng::Vector2 at = g.getComponent<eng::ui::RectTransform>()->screenCenter();
        eng::Input::get().pointerDown(2, at);
        frames(1);
        eng::Input::get().pointerUp(2, at);
        frames(1);
    }
};

TEST_F(MatchPauseTest, PauseButtonAndMenuButtonsWorkAndTheirTapsLaunchNothing) {
    tw::GameManage& g = startMatch(threeBlocks());
    frames(30);
    tapElement(*g.scene.pauseButton);
    EXPECT_TRUE(g.scene.pauseMenu->activeSelf());
    EXPECT_EQ(eng::time().timeScale(), 0.f);
    eng::GameObject& resume = g.scene.pauseMenu->transform().find("Card")->find("Resume")->gameObject();
    tapElement(resume);
    EXPECT_FALSE(g.scene.pauseMenu->activeSelf());
    EXPECT_EQ(eng::time().timeScale(), 1.f);
    // Two quick taps on the pause button pause; they are no double tap for the ball.
    tapElement(*g.scene.pauseButton);
    // Three taps have landed within six frames by now, and the ball still waits on its first
    // launch.
    EXPECT_TRUE(g.isReadyToLaunchBall());
    EXPECT_TRUE(g.isFirstLaunch());
}

}  // namespace
