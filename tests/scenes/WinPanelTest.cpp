// The win panel of a real match: what it pays, how its counters run, the tap that finishes them
// and where its continue button leads.
#include "MatchFixture.h"
#include "PanelLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/FinalRewards.h"
#include "profile/MasterPlayerData.h"
#include "shell/MasterManager.h"

#include "support/GameManageTestAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace twtest;
using tw::GameManage;

namespace {

class WinPanelTest : public MatchFixture {
protected:
    WinPanelTest() {
        engine->beginBuild();
        profile = &eng::createObject("Profile").addComponent<tw::MasterPlayerData>();
        engine->endBuild();
    }
    // A match on the given level id that ends with these figures.
    tw::FinalRewards& win(int score, float time, int fireEssence, int levelId = 3) {
        tw::LevelData l = threeBlocks();
        l.levelId = levelId;
        GameManage& g = startMatch(l);
        tw::GameManageTestAccess::score(g) = score;
        tw::GameManageTestAccess::timeUsed(g) = time;
        if (fireEssence > 0) tw::GameManageTestAccess::essenceCollected(g)[BiomeType::Fire] = fireEssence;
        g.OnWinGame();
        for (int i = 0; i < 10 && !g.scene.WinPanel->activeSelf(); ++i) frames(1);
        EXPECT_TRUE(g.scene.WinPanel->activeSelf());
        return *g.scene.WinPanel->getComponent<tw::FinalRewards>();
    }
    // The texts a counter shows over the next frames, without repeats.
    std::vector<std::string> watch(const eng::Ref<eng::ui::Text>& t, int n) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            if (t && (seen.empty() || seen.back() != t->text())) seen.push_back(t->text());
            frames(1);
        }
        return seen;
    }
    tw::MasterPlayerData* profile = nullptr;
};

TEST_F(WinPanelTest, FirstWinWithoutCoinsPaysAndCountsFromTheTimeFigure) {
    tw::FinalRewards& r = win(1000, 45.f, 2);
    EXPECT_EQ(profile->getCoins(), 62);
    EXPECT_EQ(profile->getEssence(BiomeType::Fire), 5) << "a player without coins takes home at least 5 of the level's element";
    EXPECT_EQ(r.scoreBonusFromTime, 910);
    EXPECT_EQ(r.bestTime->text(), "");
    EXPECT_EQ(r.highScore->text(), "");
    EXPECT_FALSE(r.retryButton->gameObject().activeSelf()) << "a first finish offers no retry";

    const std::vector<std::string> scores = watch(r.scoreCount, 60 * 6);
    ASSERT_GE(scores.size(), 3u);
    EXPECT_EQ(scores.front(), "0");
    EXPECT_EQ(scores[1], "910") << "the time figure flies into the score counter";
    EXPECT_EQ(scores.back(), "1000");
    for (size_t i = 2; i < scores.size(); ++i) EXPECT_GE(std::stoi(scores[i]), std::stoi(scores[i - 1])) << "never counts down";
    EXPECT_EQ(r.coinsCount->text(), "62");
    EXPECT_EQ(r.timeCount->text(), "0:45.00");
}

TEST_F(WinPanelTest, APanelShownAgainPaysNothingMore) {
    tw::FinalRewards& r = win(1000, 45.f, 2);
    frames(5);
    const size_t badges = r.essenceCountLayout->transform().children().size();
    EXPECT_EQ(badges, 1u);
    GameManage::instance()->scene.WinPanel->setActive(false);
    frames(1);
    GameManage::instance()->scene.WinPanel->setActive(true);
    frames(60 * 6);
    EXPECT_EQ(profile->getCoins(), 62);
    EXPECT_EQ(profile->getEssence(BiomeType::Fire), 5);
    EXPECT_EQ(r.essenceCountLayout->transform().children().size(), badges);
    EXPECT_EQ(r.highScore->text(), "") << "this run's score is no earlier best";
    EXPECT_FALSE(r.retryButton->gameObject().activeSelf());
    EXPECT_EQ(r.coinsCount->text(), "62");
}

// A won match left before its panel shows (the guide's end words can take a while) still pays,
// once, whether the match scene goes or the game is closed; a panel that already paid is not paid
// again on the way out.
TEST_F(WinPanelTest, AWinLeftBeforeItsPanelShowsStillPaysOnce) {
    enum class Way { SceneUnloaded, GameClosed, AfterThePanel };
    for (Way way : {Way::SceneUnloaded, Way::GameClosed, Way::AfterThePanel}) {
        SCOPED_TRACE(static_cast<int>(way));
        restart();
        std::filesystem::remove_all(saveDir.str());
        std::filesystem::create_directories(saveDir.str());
        engine->beginBuild();
        profile = &eng::createObject("Profile").addComponent<tw::MasterPlayerData>();
        engine->endBuild();
        tw::LevelData l = threeBlocks();
        l.levelId = 3;
        GameManage& g = startMatch(l);
        tw::GameManageTestAccess::score(g) = 1000;
        tw::GameManageTestAccess::timeUsed(g) = 45.f;
        tw::GameManageTestAccess::essenceCollected(g)[BiomeType::Fire] = 2;
        g.OnWinGame();
        if (way == Way::AfterThePanel) {
            for (int i = 0; i < 10 && !g.scene.WinPanel->activeSelf(); ++i) frames(1);
            ASSERT_TRUE(g.scene.WinPanel->activeSelf());
        } else {
            ASSERT_FALSE(g.scene.WinPanel->activeSelf());
        }
        if (way == Way::GameClosed) {
            engine->shutdown();
            // What a restarted game reads from the save file.
            restart();
            engine->beginBuild();
            profile = &eng::createObject("Profile").addComponent<tw::MasterPlayerData>();
            engine->endBuild();
            frames(1);
        } else {
            engine->unloadSceneAsync("Game");
            frames(3);
            ASSERT_EQ(GameManage::instance(), nullptr);
        }
        EXPECT_EQ(profile->getCoins(), 62);
        EXPECT_EQ(profile->getEssence(BiomeType::Fire), 5);
        EXPECT_EQ(profile->getBestTime(BiomeType::Fire, 3), "0:45.00");
    }
}

TEST_F(WinPanelTest, AScoreBelowTheTimeFigureShowsAtOnce) {
    tw::FinalRewards& r = win(500, 30.f, 0);
    EXPECT_EQ(r.scoreBonusFromTime, 1280);
    const std::vector<std::string> scores = watch(r.scoreCount, 60 * 6);
    EXPECT_EQ(scores, (std::vector<std::string>{"0", "1280", "500"}));
}

TEST_F(WinPanelTest, ASmallScorePaysNoCoins) {
    tw::FinalRewards& r = win(15, 300.f, 0);
    frames(60 * 6);
    EXPECT_EQ(profile->getCoins(), 0);
    EXPECT_EQ(r.coinsCount->text(), "0");
}

TEST_F(WinPanelTest, ATapJumpsToTheEnd) {
    tw::FinalRewards& r = win(1000, 45.f, 0);
    frames(10);
    EXPECT_NE(r.timeCount->text(), "0:45.00");
    r.OnPanelClicked();
    frames(3);
    EXPECT_EQ(r.timeCount->text(), "0:45.00");
    EXPECT_EQ(r.scoreCount->text(), "1000") << "no fly-over after a tap";
    EXPECT_EQ(r.coinsCount->text(), "62");
}

TEST_F(WinPanelTest, SecondFinishShowsTheFirstRunsBests) {
    win(700, 75.5f, 0);
    frames(2);
    restart();
    engine->beginBuild();
    profile = &eng::createObject("Profile").addComponent<tw::MasterPlayerData>();
    engine->endBuild();
    tw::FinalRewards& r = win(900, 80.f, 0);
    EXPECT_EQ(r.bestTime->text(), "Best: 1:15.50");
    EXPECT_EQ(r.highScore->text(), "Best: 700");
    EXPECT_TRUE(r.retryButton->gameObject().activeSelf());
}

TEST_F(WinPanelTest, ThePanelClosesUpOverWhatAWinLeavesOut) {
    // A first win brings essence (at least the level's element) but offers no retry; a second,
    // for a player with coins and no essence collected, brings none but offers the retry.
    struct Case {
        const char* name;
        bool essenceRow;
        bool retry;
    };
    const Case cases[] = {{"first win", true, false}, {"second win, no essence", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::FinalRewards& r = win(1000, 45.f, 0);
        frames(2);
        eng::GameObject& card = named(*GameManage::instance()->scene.WinPanel, "Card");
        eng::GameObject& essence = named(card, "EssenceRow");
        eng::GameObject& again = named(card, "AgainRow");
        EXPECT_EQ(essence.activeSelf(), c.essenceRow);
        EXPECT_EQ(r.retryButton->gameObject().activeSelf(), c.retry);
        // A best line shows only with an earlier best; without one the Time row is one line high.
        EXPECT_EQ(r.highScore->gameObject().activeSelf(), c.retry);
        EXPECT_NEAR(canvasRect(named(card, "TimeRow")).height, c.retry ? 80.f + 46.f : 80.f, 0.5f);
        // The continue button follows what is shown above it, with no hole between.
        eng::GameObject& above = c.essenceRow ? essence : named(card, "CoinsRow");
        EXPECT_NEAR(gapBetween(above, r.continueButton->gameObject()), kStackSpacing, 0.5f);
        // A lone Skills button stands in the middle of its row.
        const eng::Rect row = canvasRect(again), skills = canvasRect(named(again, "SkillsButton"));
        if (c.retry) {
            EXPECT_LT(skills.x, row.x + row.width * 0.5f + skills.width);
            EXPECT_GT(skills.x, row.x + row.width * 0.5f);
        } else {
            EXPECT_NEAR(skills.x + skills.width * 0.5f, row.x + row.width * 0.5f, 0.5f);
        }
        frames(2);
        restart();
        engine->beginBuild();
        profile = &eng::createObject("Profile").addComponent<tw::MasterPlayerData>();
        engine->endBuild();
    }
}

TEST_F(WinPanelTest, AfterTheBiomesLastLevelContinueLeadsToTheLevelSelect) {
    engine->registerScene("LevelSelect", [](eng::Scene&) {});
    engine->beginBuild();
    eng::GameObject& master = eng::createObject("Master");
    auto& mm = master.addComponent<tw::MasterManager>();
    mm.startScene.clear();
    engine->endBuild();
    engine->dontDestroyOnLoad(master);

    tw::FinalRewards& r = win(1000, 45.f, 0, 10);
    GameManage::instance()->scene.request.reset();
    r.continueButton->press();
    frames(120);
    EXPECT_EQ(mm.currentScene, "LevelSelect");
}

}  // namespace
