// What a won level pays and records: the arithmetic, the first-coins essence rule, the bests.
#include "ProfileFixture.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "profile/EssenceIcons.h"
#include "profile/RewardsPayout.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

// Pins both curves by sampled values. The time figure falls from 2570 at 0 s to 10 at 240 s and is
// 0 from just past that, so 240 and 240.5 mark the cut-off.
TEST(RewardsArithmetic, TimeFigureAndCoins) {
    const std::pair<float, int> figures[] = {{0.f, 2570},  {30.f, 1280}, {45.f, 910}, {60.f, 640},
                                             {120.f, 160}, {240.f, 10},  {240.5f, 0}, {3600.f, 0}};
    for (auto [t, figure] : figures) EXPECT_EQ(RewardsPayout::timeFigure(t), figure) << t << " s";
    // The pairs fit one coin for 16 points, rounded down: 1000 / 16 = 62.5 pays 62, and 15 and 16
    // sit on either side of the first coin.
    const std::pair<int, int> coins[] = {{1000, 62}, {500, 31}, {15, 0}, {16, 1}, {0, 0}};
    for (auto [score, paid] : coins) EXPECT_EQ(RewardsPayout::coinsFor(score), paid) << "score " << score;
}

// The engine has to be declared before the icons: loading a sprite needs a live engine, and locals
// are destroyed in reverse order, so the sprites go first.
TEST(RewardsArithmetic, EssenceIconsFallBackToFire) {
    eng::Engine engine;  // sprites load into an engine's cache
    EssenceIcons icons;
    icons.FireIcon = eng::Sprite::load("essence/Fire");
    icons.ShadowIcon = eng::Sprite::load("essence/Shadow");
    // Addresses are compared, not sprites, so the test also holds getIconFrom to returning a
    // reference to the member itself. Random and Default have no icon of their own and get Fire's.
    EXPECT_EQ(&icons.getIconFrom(BiomeType::Shadow), &icons.ShadowIcon);
    EXPECT_EQ(&icons.getIconFrom(BiomeType::Fire), &icons.FireIcon);
    EXPECT_EQ(&icons.getIconFrom(BiomeType::Random), &icons.FireIcon);
    EXPECT_EQ(&icons.getIconFrom(BiomeType::Default), &icons.FireIcon);
}

class RewardsPayoutTest : public twtest::ProfileFixture {
protected:
    // The base fixture is fully built before this initializer runs, so startProfile() can already
    // use its engine. Each test therefore begins with its own new profile.
    RewardsPayoutTest() : profile(startProfile()) {}
    // Plays one win through settle. The defaults stand for level 3 of Fire with a level after it,
    // so a test names only what it varies.
    RewardsPayout win(int score, float time, std::map<BiomeType, int32_t> essence, int levelId = 3,
                      BiomeType biome = BiomeType::Fire, bool hasNext = true) {
        // The tally is a member because settle gets a pointer to it and may raise its amounts. It
        // is replaced on each call, so nothing carries over from an earlier win.
        tally = std::move(essence);
        return RewardsPayout::settle(profile, {score, &tally, time, biome, levelId, hasNext});
    }
    MasterPlayerData& profile;
    std::map<BiomeType, int32_t> tally;
};

TEST_F(RewardsPayoutTest, PlayerWithoutCoinsGetsAtLeastFiveOfTheLevelsElement) {
    struct Case {
        const char* name;
        int coinsBefore;
        std::map<BiomeType, int32_t> collected;
        std::map<BiomeType, int32_t> paid;
    };
    const Case cases[] = {
        {"no coins, 2 Fire on a Fire level", 0, {{BiomeType::Fire, 2}}, {{BiomeType::Fire, 5}}},
        {"no coins, 4 Fire", 0, {{BiomeType::Fire, 4}}, {{BiomeType::Fire, 5}}},
        {"no coins, 7 Fire stays", 0, {{BiomeType::Fire, 7}}, {{BiomeType::Fire, 7}}},
        {"no coins, other elements stay", 0, {{BiomeType::Fire, 1}, {BiomeType::Water, 2}},
         {{BiomeType::Fire, 5}, {BiomeType::Water, 2}}},
        {"no coins, no Fire caught", 0, {}, {{BiomeType::Fire, 5}}},
        {"no coins, only Water caught", 0, {{BiomeType::Water, 2}}, {{BiomeType::Fire, 5}, {BiomeType::Water, 2}}},
        {"10 coins, 2 Fire stays", 10, {{BiomeType::Fire, 2}}, {{BiomeType::Fire, 2}}},
        {"10 coins, nothing caught", 10, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One profile object serves all the cases, so the file is emptied and the data replaced by
        // a new profile before each; otherwise coins and essences of the previous case would add
        // up.
        writeFile("");
        profile.GetPlayerData() = PlayerData{};
        // The balance must be set before the win. In the "no coins" cases the run itself pays 62
        // coins and the essence is still raised to 5, so the rule goes by the balance before
        // payment.
        profile.addCoins(c.coinsBefore);
        const RewardsPayout r = win(1000, 45.f, c.collected);
        // 62 is what a score of 1000 pays alone. With the 910 added, 1910 / 16 would give 119, so
        // the time figure is reported beside the coins and not paid through them.
        EXPECT_EQ(r.coins, 62);
        EXPECT_EQ(r.scoreBonusFromTime, 910);
        EXPECT_EQ(profile.getCoins(), c.coinsBefore + 62);
        EXPECT_EQ(tally, c.paid) << "the match's own tally is raised in place";
        // Checked fatally before the loop: equal sizes rule out a missing badge, and at() below
        // throws on an element that is not expected.
        ASSERT_EQ(r.badges.size(), c.paid.size());
        for (auto [element, amount] : r.badges) {
            EXPECT_EQ(amount, c.paid.at(element));
            EXPECT_EQ(profile.getEssence(element), amount) << enumName(element);
        }
    }
}

// The labels must be taken before the new run is recorded. The second run scores 900 but shows
// 700, while the profile already answers 900 afterwards.
TEST_F(RewardsPayoutTest, BestsShownAreThoseBeforeThisRun) {
    const RewardsPayout first = win(700, 75.5f, {});
    EXPECT_EQ(first.highScoreLabel, "");
    EXPECT_EQ(first.bestTimeLabel, "");
    EXPECT_FALSE(first.showRetry);
    EXPECT_EQ(profile.getHighScore(BiomeType::Fire, 3), "700");

    const RewardsPayout second = win(900, 80.f, {});
    EXPECT_EQ(second.highScoreLabel, "Best: 700");
    // 75.5 s is shown as minutes, two-digit seconds and hundredths: 1:15.50.
    EXPECT_EQ(second.bestTimeLabel, "Best: 1:15.50");
    EXPECT_TRUE(second.showRetry);
    EXPECT_EQ(profile.getHighScore(BiomeType::Fire, 3), "900");
    EXPECT_EQ(profile.getBestTime(BiomeType::Fire, 3), "1:15.50") << "a slower run keeps the best time";
}

TEST_F(RewardsPayoutTest, AWinReachesTheFileInOneWrite) {
    // Only the difference is checked, since starting the profile may already have written the
    // file.
    const uint64_t before = eng::files::atomicWrites();
    win(2000, 40.f, {{BiomeType::Fire, 3}, {BiomeType::Water, 2}});
    EXPECT_EQ(eng::files::atomicWrites() - before, 1u) << "coins, two essences and both bests in one write";
    const std::string text = fileText();
    // 2000 points pay 2000 / 16 = 125 coins. The 3 Fire become 5 because the new profile had no
    // coins, the 2 Water stay, and 2000 is the high score.
    for (const char* part : {R"("coins":125)", R"("Fire":5)", R"("Water":2)", "2000"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

// Level id -1 keeps a running score in place of a best. The first score is stored as it is; the
// second run is faster, yet no time label or retry is offered.
TEST_F(RewardsPayoutTest, GeneratedLevelsShowOnlyTheirRunningScore) {
    EXPECT_FALSE(win(100, 30.f, {}, -1).showRetry);
    const RewardsPayout second = win(300, 10.f, {}, -1);
    EXPECT_EQ(second.highScoreLabel, "Best: 100");
    EXPECT_EQ(second.bestTimeLabel, "");
    EXPECT_EQ(profile.getHighScore(BiomeType::Fire, -1), "250") << "(2 x 100 + 300) / 2";
}

TEST_F(RewardsPayoutTest, SmallScoresPayNothingAndTheLastLevelLeadsToTheLevelSelect) {
    // Both inputs lie just outside what pays: 15 points are below the first coin and 300 s is past
    // the last time figure.
    const RewardsPayout r = win(15, 300.f, {}, 10, BiomeType::Fire, false);
    EXPECT_EQ(r.coins, 0);
    EXPECT_EQ(r.scoreBonusFromTime, 0);
    EXPECT_EQ(profile.getCoins(), 0);
    EXPECT_TRUE(r.continueToLevelSelect);
    EXPECT_TRUE(r.skillsAvailable) << "a new paddle has no branch open";
    // The answer turns to false once a branch is open: these wins bring neither coins nor Water
    // essence to spend on it.
    profile.enableBranchOnActivePaddle(BiomeType::Water);
    EXPECT_FALSE(win(15, 300.f, {}).skillsAvailable);
}

}  // namespace
