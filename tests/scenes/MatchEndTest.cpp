// The end of a match on the real Game screen: the countdown, win and loss, the one continue, the
// video offer, level order and leaving the match.
#include "MatchFixture.h"
#include "PanelLayout.h"

#include "blocks/Hex.h"
#include "engine/Log.h"
#include "engine/ads/LocalRewardedVideo.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "shell/MasterManager.h"
#include "shell/UiKit.h"

#include "support/GameManageTestAccess.h"

#include <gtest/gtest.h>

using namespace twtest;
using tw::GameManage;

namespace {

// Four counted blocks high up, out of the resting ball's way.
tw::LevelData fourBlocks(int levelId = 3) {
    // All four sit in row 12 and leave column 0 free. Breaking one leaves three, the number at
    // which the countdown routine starts.
    tw::LevelData l = fixtureLevel({{{-2, 12, 0}, HexType::FireBiome},
                                    {{-1, 12, 0}, HexType::FireBiome},
                                    {{1, 12, 0}, HexType::FireBiome},
                                    {{2, 12, 0}, HexType::FireBiome}});
    l.levelId = levelId;
    return l;
}

// Kills its block from inside a physics step, where a ball's contact kills blocks.
struct KillInPhysicsStep : eng::Behaviour {
    // Empty until a test sets it, and fixedUpdate does nothing while it is.
    eng::Ref<tw::Hex> target;
    void fixedUpdate() override {
        if (tw::Hex* h = target.get()) {
            // Cleared before the blow, so later physics steps cannot strike the same block again.
            target.reset();
            h->removeHealth(h->getHealth());
        }
    }
};

// Shared steps for driving a match to its end: a profile to pay into, blocks broken by index, time
// in seconds and the loss of the last life.
class MatchEndTest : public MatchFixture {
protected:
    // Tests that need a profile call this before startMatch, and again after each restart(), so
    // that the match finds it from its first frame.
    tw::MasterPlayerData& startProfile() {
        engine->beginBuild();
        auto& p = eng::createObject("Profile").addComponent<tw::MasterPlayerData>();
        engine->endBuild();
        return p;
    }
    void breakBlock(size_t i) {
        // The index is the block's place in the level as it started. Tests go on with 1, 2 and 3
        // after breaking 0, so a broken block has to keep its slot in the list.
        tw::Hex& h = *gm().getHexes().at(i);
        h.removeHealth(h.getHealth());
        frames(1);
    }
    // Sixty frames make a second. The added half rounds to the nearest frame: 5.2 s gives 312
    // frames, even if the float product falls just short of that.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Sets the lives to one, launches with a double tap and drops the ball, so a single loss ends
    // the match whatever number of lives it began with.
    void loseLastLife() {
        tw::GameManageTestAccess::lives(gm()) = 1;
        doubleTap();
        loseBall(ball());
    }
    std::string text(const eng::Ref<eng::ui::Text>& t) { return t ? t->text() : "<none>"; }
};

TEST_F(MatchEndTest, BreakingTheLastThreeWithinTheDelayWinsAtOnce) {
    GameManage& g = startMatch(fourBlocks());
    int autoEnds = 0;
    // The first callback marks the automatic end and is counted; the second is of no interest
    // here.
    g.listenToEnd([&] { ++autoEnds; }, [] {});
    breakBlock(0);
    EXPECT_TRUE(g.isCountingDown()) << "three left: the countdown routine is on its way";
    seconds(2.f);
    for (size_t i = 1; i < 4; ++i) breakBlock(i);
    EXPECT_TRUE(g.isGameWon());
    // By now some seven seconds have passed since the first break, well past the five-second
    // delay, so a countdown still alive would have shown itself.
    seconds(5.f);
    EXPECT_EQ(autoEnds, 0) << "the countdown ends at its first check";
    EXPECT_FALSE(g.getCountDownUI());
    EXPECT_TRUE(g.scene.WinPanel->activeSelf());
}

TEST_F(MatchEndTest, BlocksLeftWhenTheCountdownEndsDoNotStopTheWin) {
    GameManage& g = startMatch(fourBlocks());
    int autoEnds = 0;
    g.listenToEnd([&] { ++autoEnds; }, [] {});
    breakBlock(0);
    // The timeline from the first break: the count shows 5 after about 5 s, 3 at 7.2 s, is gone at
    // 10.2 s, and the win has come by 11.7 s.
    seconds(5.2f);
    EXPECT_EQ(autoEnds, 1);
    ASSERT_TRUE(g.getCountDownUI());
    EXPECT_EQ(text(g.getCountDownUI()), "5");
    seconds(2.f);
    EXPECT_EQ(text(g.getCountDownUI()), "3");
    EXPECT_FALSE(g.isGameWon());
    seconds(3.f);
    EXPECT_FALSE(g.getCountDownUI()) << "the number goes when the count is over";
    EXPECT_FALSE(g.isGameWon()) << "one more second for the balls to pop";
    seconds(1.5f);
    EXPECT_TRUE(g.isGameWon());
    // Still one: the win comes with three blocks standing, and they are not counted as destroyed.
    EXPECT_EQ(g.getNumHexesDestroyed(), 1);
    EXPECT_TRUE(g.scene.WinPanel->activeSelf());
    EXPECT_EQ(text(g.scene.winLevelLabel), "Level 3");
}

TEST_F(MatchEndTest, TheLastBlocksDropIsPaidWithTheWin) {
    tw::MasterPlayerData& profile = startProfile();
    // Essence is compared with this starting amount, so the test does not depend on what a new
    // profile holds.
    const int before = profile.getEssence(BiomeType::Water);
    GameManage& g = startMatch(fixtureLevel({{{0, 12, 0}, HexType::Water}}));
    engine->beginBuild();
    auto& killer = eng::createObject("Killer").addComponent<KillInPhysicsStep>();
    engine->endBuild();
    // The target is set only once the match stands, so the block dies in a physics step of the
    // loop below and not during the set-up.
    killer.target = g.getHexes().at(0);
    for (int i = 0; i < 600 && !g.scene.WinPanel->activeSelf(); ++i) frames(1);
    ASSERT_TRUE(g.scene.WinPanel->activeSelf());
    EXPECT_EQ(g.getEssence().at(BiomeType::Water), 1) << "the drop of the winning block reaches the tally first";
    EXPECT_EQ(profile.getEssence(BiomeType::Water), before + 1);
}

TEST_F(MatchEndTest, ABallLostInTheWinningStepCostsNoLife) {
    GameManage& g = startMatch(threeBlocks());
    // With a single life, a wrongly charged ball would show twice: in the lives and in the lose
    // panel.
    tw::GameManageTestAccess::lives(g) = 1;
    doubleTap();
    ASSERT_FALSE(g.isReadyToLaunchBall());
    // Taken before the win, while the match still lists the ball, so that the test can reach it
    // afterwards.
    const eng::Ref<tw::Ball> inPlay = g.getBallInstances().at(0);
    // breakBlock would not do here: it runs a frame after each block, and the ball would be gone
    // before its late contact could be played out.
    for (size_t i = 0; i < 3; ++i) {
        tw::Hex& h = *g.getHexes().at(i);
        h.removeHealth(h.getHealth());
    }
    ASSERT_TRUE(g.isGameWon());
    // The win destroys the balls at the end of the frame; a death-line contact of the same
    // step still reaches this one.
    ASSERT_TRUE(inPlay);
    inPlay->onDeath();
    frames(30);
    EXPECT_EQ(g.getLives(), 1);
    EXPECT_FALSE(g.scene.LosePanel->activeSelf());
    EXPECT_TRUE(g.getBallInstances().empty()) << "no new ball after a win";
    EXPECT_EQ(eng::time().timeScale(), 1.f);
}

TEST_F(MatchEndTest, OneContinuePerMatchAlwaysWithThreeLives) {
    tw::MasterPlayerData& profile = startProfile();
    profile.addCoins(600);
    GameManage& g = startMatch(threeBlocks(), {PowerUps::WaterExtraLife1, PowerUps::WaterExtraLife2, PowerUps::WaterExtraLife3});
    // The three extra-life skills raise the start to six, so a continue that restored the starting
    // lives would be told apart from one that gives three.
    EXPECT_EQ(g.getLives(), 6);
    loseLastLife();
    ASSERT_TRUE(g.scene.LosePanel->activeSelf());
    EXPECT_TRUE(g.scene.coinsContinueButton->activeSelf());
    EXPECT_TRUE(g.scene.rewardedButton->activeSelf());

    g.ContinueWithCoins();
    EXPECT_EQ(g.getLives(), 3) << "a continue gives 3 lives whatever the match began with";
    // The continue costs 500 of the 600 coins.
    EXPECT_EQ(profile.getCoins(), 100);
    EXPECT_FALSE(g.scene.LosePanel->activeSelf());
    EXPECT_EQ(eng::time().timeScale(), 1.f);
    EXPECT_TRUE(g.isAdLaunch()) << "the clock waits for the next launch";
    // The match is running again, so this call must change nothing.
    g.ContinueWithCoins();
    EXPECT_EQ(profile.getCoins(), 100) << "no second continue while playing";

    frames(30);
    tw::GameManageTestAccess::lives(g) = 1;
    doubleTap();
    loseBall(ball());
    ASSERT_TRUE(g.scene.LosePanel->activeSelf());
    EXPECT_FALSE(g.scene.coinsContinueButton->activeSelf()) << "the second loss offers no continue";
    EXPECT_FALSE(g.scene.rewardedButton->activeSelf());
}

TEST_F(MatchEndTest, AContinueTheCoinsDoNotCoverIsGreyedAndDead) {
    struct Case {
        int coins;
        bool continues;
    };
    // The two sides of the price: 499 coins are one short, 500 are exactly enough and leave
    // nothing.
    for (const Case& c : {Case{499, false}, Case{500, true}}) {
        SCOPED_TRACE(c.coins);
        restart();
        tw::MasterPlayerData& profile = startProfile();
        // Emptied first, so the balance is exactly the case's number whatever a new profile starts
        // with.
        profile.subtractCoins(profile.getCoins());
        profile.addCoins(c.coins);
        GameManage& g = startMatch(threeBlocks());
        loseLastLife();
        frames(2);
        auto& offer = *g.scene.coinsContinueButton->getComponent<eng::ui::Button>();
        auto& look = *g.scene.coinsContinueButton->getComponent<eng::ui::Image>();
        EXPECT_EQ(offer.isInteractable(), c.continues);
        EXPECT_EQ(look.sprite == eng::Sprite::load("ui/button_grey"), !c.continues) << "grey exactly when it cannot be used";
        EXPECT_EQ(g.scene.coinsContinueButton->getComponent<eng::ui::CanvasGroup>()->alpha, c.continues ? 1.f : tw::uikit::kDisabledAlpha)
            << "faded, label and all, unlike the live grey buttons";
        // A tap on it, as the player would.
        offer.press();
        EXPECT_EQ(g.getLives(), c.continues ? 3 : 0);
        EXPECT_EQ(profile.getCoins(), c.continues ? 0 : 499);
        EXPECT_EQ(g.scene.LosePanel->activeSelf(), !c.continues);
    }
}

TEST_F(MatchEndTest, TheLosePanelClosesUpOverTheOffersItNoLongerMakes) {
    tw::MasterPlayerData& profile = startProfile();
    profile.addCoins(500);
    GameManage& g = startMatch(threeBlocks());
    loseLastLife();
    frames(2);
    eng::GameObject& card = named(*g.scene.LosePanel, "Card");
    // Kept as a number, because the card itself shrinks before the two heights are compared.
    const float withOffers = canvasRect(card).height;
    // Under the coins line: the coins offer, then the video offer, then the Retry row.
    EXPECT_NEAR(gapBetween(named(card, "CoinCount"), *g.scene.coinsContinueButton), kStackSpacing, 0.5f);
    // Uses up the match's one continue, so the next loss makes neither offer.
    g.ContinueWithCoins();
    frames(30);
    tw::GameManageTestAccess::lives(g) = 1;
    doubleTap();
    loseBall(ball());
    frames(2);
    ASSERT_TRUE(g.scene.LosePanel->activeSelf());
    ASSERT_FALSE(g.scene.coinsContinueButton->activeSelf());
    // No hole where the offers were: Retry sits under the coins line and the card is shorter.
    EXPECT_NEAR(gapBetween(named(card, "CoinCount"), named(card, "AgainRow")), kStackSpacing, 0.5f);
    // Each missing offer takes away its own height of 140 and one gap, and there are two of them.
    EXPECT_NEAR(withOffers - canvasRect(card).height, 2.f * (140.f + kStackSpacing), 0.5f);
    const eng::Rect panel = canvasRect(card);
    // Centred here means 20 units off the middle of the panel, the same offset whatever the card's
    // height.
    EXPECT_NEAR(panel.y + panel.height * 0.5f, canvasRect(*g.scene.LosePanel).y + canvasRect(*g.scene.LosePanel).height * 0.5f + 20.f, 1.f)
        << "the shorter card stays centred";
}

TEST_F(MatchEndTest, NothingIsWrittenToTheProfileAtALoss) {
    tw::MasterPlayerData& profile = startProfile();
    GameManage& g = startMatch(threeBlocks());
    // Taken once the match has begun, so only what happens during play and at the loss can make a
    // difference.
    const std::string before = profile.saveText();
    // Gives the match some progress, which a loss must not save.
    breakBlock(0);
    loseLastLife();
    ASSERT_EQ(g.getLives(), 0);
    frames(60);
    EXPECT_EQ(profile.saveText(), before);
    // The file is checked as well as the memory. A missing file reads as empty text and fails the
    // comparison.
    EXPECT_EQ(eng::files::readText(tw::MasterPlayerData::saveFilePath()).value_or(""), before);
}

TEST_F(MatchEndTest, TheNextLevelIsOpenBeforeTheFirstConversation) {
    tw::MasterPlayerData& profile = startProfile();
    GameManage& g = startMatch(fourBlocks(3));
    std::vector<bool> openWhenSpoken;
    // Stands in for the guide's speech: it notes whether level 4 is open at the moment of speaking
    // and ends at once, so the win goes on without waiting.
    g.scene.guideSaysHappy = [&](std::string) -> eng::Routine {
        openWhenSpoken.push_back(profile.checkIfLevelUnlocked(BiomeType::Fire, 4));
        co_return;
    };
    for (size_t i = 0; i < 4; ++i) breakBlock(i);
    frames(10);
    ASSERT_FALSE(openWhenSpoken.empty()) << "the auto-end explanation plays on a first win";
    // Only the first entry proves the order, since later speeches could come after an unlock that
    // was too late.
    EXPECT_TRUE(openWhenSpoken.front());
    EXPECT_TRUE(profile.checkSeenHint(tw::HintIds::AutoEnd));
    EXPECT_TRUE(g.scene.WinPanel->activeSelf());
}

TEST_F(MatchEndTest, TheBiomesLastLevelPaysItsConversationRewardEvenWithoutAGuide) {
    tw::MasterPlayerData& profile = startProfile();
    // Level 10 closes the Fire biome, so there is no next level to open and the conversation's 100
    // essence is paid instead.
    GameManage& g = startMatch(fourBlocks(10));
    ASSERT_FALSE(g.hasNextLevel());
    for (size_t i = 0; i < 4; ++i) breakBlock(i);
    frames(10);
    EXPECT_EQ(g.getEssence().at(BiomeType::Fire), 100);
    EXPECT_TRUE(profile.checkSeenConvo(tw::ConvoIds::Fire));
    EXPECT_FALSE(profile.checkIfLevelUnlocked(BiomeType::Fire, 11));
}

TEST_F(MatchEndTest, GeneratedLevelsAreTitledRandomAndFollowedByAnother) {
    tw::LevelData l = threeBlocks();
    // An id of -1 marks a generated level; its next level carries -1 again, in the same biome.
    l.levelId = -1;
    GameManage& g = startMatch(l);
    EXPECT_TRUE(g.hasNextLevel());
    tw::MessageBag next = g.getNextLevel();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetValue<int32_t>(tw::BagKeys::levelId), -1);
    EXPECT_EQ(next->GetValue<BiomeType>(tw::BagKeys::biome), BiomeType::Fire);
    loseLastLife();
    EXPECT_EQ(text(g.scene.loseLevelLabel), "Random Level");

    // In the screen flow the next generated level is played from the very same bag.
    engine->beginBuild();
    auto& mm = eng::createObject("Master").addComponent<tw::MasterManager>();
    // Without a start scene this manager opens no screen of its own over the match under test.
    mm.startScene.clear();
    engine->endBuild();
    mm.message = tw::GenericDictionary::forLevel(-1, BiomeType::Fire);
    // With the match's own request gone, the bag has to come from the manager, and the next level
    // must be that same bag.
    g.scene.request.reset();
    EXPECT_EQ(g.getNextLevel(), mm.message);
}

TEST_F(MatchEndTest, LevelOrderFollowsTheCatalogue) {
    struct Case {
        int levelId;
        bool hasNext;
        int next;  // 0: none
    };
    // The first level, the last but one and the last: 1 leads to 2, 9 to 10, and 10 to nothing.
    const Case cases[] = {{1, true, 2}, {9, true, 10}, {10, false, 0}};
    for (const Case& c : cases) {
        restart();
        tw::LevelData l = threeBlocks();
        l.levelId = c.levelId;
        GameManage& g = startMatch(l);
        EXPECT_EQ(g.hasNextLevel(), c.hasNext) << "level " << c.levelId;
        tw::MessageBag bag = g.getNextLevel();
        // getNextLevel must agree with hasNextLevel: a null bag exactly where there is no next
        // level.
        EXPECT_EQ(bag != nullptr, c.next != 0) << "level " << c.levelId;
        if (bag) {
            EXPECT_EQ(bag->GetValue<int32_t>(tw::BagKeys::levelId), c.next);
        }
    }
}

TEST_F(MatchEndTest, VideoEndsDecideTheContinue) {
    struct Case {
        eng::ads::Outcome outcome;
        bool continues;
        bool offerStays;
        const char* log;
    };
    const Case cases[] = {
        {eng::ads::Outcome::AlwaysFinish, true, false, "The ad was successfully shown."},
        {eng::ads::Outcome::AlwaysSkip, false, false, "The ad was skipped before reaching the end."},
        {eng::ads::Outcome::AlwaysFail, false, true, "The ad failed to be shown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        restart();
        eng::ads::LocalRewardedVideo& ads = eng::ads::LocalRewardedVideo::get();
        ads.loadSeconds = 0.1;
        ads.initialize("test", true, {"continuelevel", "randomessence"});
        ads.setOutcome(c.outcome);
        GameManage& g = startMatch(threeBlocks());
        loseLastLife();
        ASSERT_EQ(g.getLives(), 0);
        // Twelve frames are 0.2 s, twice the loading time set above, so the video is ready when
        // ShowAd asks for it.
        frames(12);
        eng::LogCapture log;
        g.ShowAd();
        frames(2);
        EXPECT_TRUE(log.contains(c.log));
        EXPECT_EQ(g.getLives(), c.continues ? 3 : 0);
        EXPECT_EQ(g.scene.LosePanel->activeSelf(), !c.continues);
        // A skipped video takes the offer away, a failed one leaves it for another try. After a
        // finished one the button's own flag stays on, since it is the panel around it that
        // closes.
        EXPECT_EQ(g.scene.rewardedButton->activeSelf(), c.offerStays || c.continues);
    }
}

TEST_F(MatchEndTest, OtherPlacementsAndLateVideosDoNotContinue) {
    GameManage& g = startMatch(threeBlocks());
    loseLastLife();
    // A finished video of another placement must not bring the match back; only the match's own
    // placement id does.
    g.onAdFinished("randomessence", eng::ads::ShowResult::Finished);
    EXPECT_EQ(g.getLives(), 0);
    g.onAdFinished(g.getPlacementId(), eng::ads::ShowResult::Finished);
    EXPECT_EQ(g.getLives(), 3);
    frames(10);
    g.onAdFinished(g.getPlacementId(), eng::ads::ShowResult::Finished);
    EXPECT_EQ(eng::time().timeScale(), 1.f) << "a second finished video must not resume twice";
    // One entry is the normal running speed. A second resume would disturb this stack, which
    // pauses and slow motion share.
    EXPECT_EQ(g.getTimeScaleStack().size(), 1u);
}

TEST_F(MatchEndTest, LeavingGoesThroughTheScreenFlowWithTheRightBags) {
    GameManage& g = startMatch(fourBlocks(4));
    std::vector<std::string> built;
    for (const char* s : {"SkillTree", "LevelSelect", "MainMenu"}) {
        // The name is copied into each builder, which runs long after the loop, while the list is
        // shared so that the order of the screens can be read.
        engine->registerScene(s, [&built, name = std::string(s)](eng::Scene&) { built.push_back(name); });
    }
    // The screen flow's manager, living on as the master scene's does.
    engine->beginBuild();
    eng::GameObject& master = eng::createObject("Master");
    auto& mm = master.addComponent<tw::MasterManager>();
    mm.startScene.clear();
    engine->endBuild();
    // The switch to another screen unloads the match's scene, and the manager must survive it to
    // finish the job.
    engine->dontDestroyOnLoad(master);
    mm.message = tw::GenericDictionary::forLevel(4, BiomeType::Fire);
    // Makes the match take its level from the manager's bag, as in the real screen flow.
    g.scene.request.reset();

    g.OnSkillTreeClicked();
    // Checked before any frame runs: the click itself must put the new bag in place, with level 5
    // after level 4.
    ASSERT_TRUE(mm.message);
    EXPECT_EQ(mm.message->GetValue<int32_t>(tw::BagKeys::levelId), 5) << "the skill tree continues to the next level";
    EXPECT_TRUE(mm.message->GetValue<bool>(tw::BagKeys::continueGame));
    frames(120);
    EXPECT_EQ(built, (std::vector<std::string>{"SkillTree"}));
    EXPECT_EQ(mm.currentScene, "SkillTree");

    mm.SwitchSceneTo("Game", tw::GenericDictionary::forLevel(4, BiomeType::Fire));
    frames(120);
    // The first match went with its scene, so g must not be used from here on and the new instance
    // is fetched.
    GameManage* again = GameManage::instance();
    ASSERT_NE(again, nullptr);
    again->OnQuitToLevelSelect();
    EXPECT_FALSE(mm.message) << "the level select gets no bag";
    frames(120);
    EXPECT_EQ(mm.currentScene, "LevelSelect");
}

// No manager was created, so there is no screen to go back to and leaving the match ends the
// program.
TEST_F(MatchEndTest, WithoutTheScreensTheProgramQuitsCleanly) {
    GameManage& g = startMatch(threeBlocks());
    g.OnQuitToMainMenuClicked();
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
