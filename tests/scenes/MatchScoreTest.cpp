// Score, combo, clock and essence on the real Game screen, and a short match played through.
#include "blocks/Hex.h"
#include "engine/ui/Text.h"
#include "scenes/MatchFixture.h"

#include <limits>

namespace {

using namespace twtest;
using tw::GameManage;

class MatchScoreTest : public MatchFixture {};

TEST_F(MatchScoreTest, AwardsAreSinglePrecisionAndRoundedUp) {
    struct Case {
        const char* name;
        float combo;  // reached from 1 in steps of 0.1 when negative: -steps
        int points;
        float multiplier;
        bool doubled;
        int award;
    };
    const Case cases[] = {
        {"combo 1 hit", 1.f, 10, 1.f, false, 10},
        {"combo 1 hit, doubled", 1.f, 10, 1.f, true, 20},
        {"three steps of 0.1 make a little over 1.3", -3.f, 10, 1.f, false, 14},
        {"ceiling combo, block of 50 at 1.5", 4.f, 50, 1.5f, false, 300},
        {"thirty steps reach 4", -30.f, 10, 1.f, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        GameManage& g = startMatch(fixtureLevel({{{0, 12, 0}, HexType::FireBiome}}, 1, c.multiplier));
        if (c.combo < 0.f) {
            for (int i = 0; i < static_cast<int>(-c.combo); ++i) g.increaseCurrentCombo();
        } else {
            g.setCurrentCombo(c.combo);
        }
        tw::GameManageTestAccess::poisonHexPowerActive(g) = c.doubled;
        const int before = g.getScore();
        g.addPointsAt(c.points, {});
        EXPECT_EQ(g.getScore() - before, c.award);
    }
}

TEST_F(MatchScoreTest, ComboLabelAndCeiling) {
    GameManage& g = startMatch(threeBlocks());
    g.increaseCurrentCombo();
    EXPECT_EQ(g.scene.ComboText->text(), "Combo: 1.1");
    for (int i = 0; i < 29; ++i) g.increaseCurrentCombo();
    EXPECT_EQ(g.scene.ComboText->text(), "Combo: 4");
    EXPECT_LT(g.getCurrentCombo(), 4.f);
    g.increaseCurrentCombo();
    EXPECT_EQ(g.getCurrentCombo(), 4.f);
    g.increaseCurrentCombo(2.f);
    EXPECT_EQ(g.getCurrentCombo(), 4.f);
    // The doubled window's mark shows from the next change of the combo.
    tw::GameManageTestAccess::poisonHexPowerActive(g) = true;
    EXPECT_EQ(g.scene.ComboText->text(), "Combo: 4");
    g.setCurrentCombo(2.5f);
    EXPECT_EQ(g.scene.ComboText->text(), "Combo: 2.5 x2");
}

TEST_F(MatchScoreTest, ScoreReadOutPopsOnlyWhenTheScoreChanges) {
    GameManage& g = startMatch(threeBlocks());
    frames(5);
    EXPECT_FALSE(g.getPopText().isActive());
    g.hexHit({});
    frames(1);
    ASSERT_TRUE(g.getPopText().isActive());
    // The text changes in the middle of the pop, after 0.2 s.
    EXPECT_EQ(g.scene.ScoreText->text(), "Score: 0");
    frames(20);
    EXPECT_EQ(g.scene.ScoreText->text(), "Score: 10");
    frames(5);
    EXPECT_FALSE(g.getPopText().isActive());
    EXPECT_EQ(g.getLastScore(), 10);
    // A second award during a pop shows at once and starts a new pop.
    g.hexHit({});
    frames(3);
    g.hexHit({});
    frames(1);
    EXPECT_EQ(g.scene.ScoreText->text(), "Score: 30");
    // The new pop starts again from white and normal size.
    EXPECT_GT(g.scene.ScoreText->color.r, 0.9f);
    EXPECT_LT(g.scene.ScoreText->gameObject().transform().localScale().x, 1.05f);
}

TEST_F(MatchScoreTest, ClockTexts) {
    struct Case {
        float t;
        bool final;
        const char* text;
    };
    const Case cases[] = {
        {75.5f, false, "1:15.50"}, {5.07f, false, "0:05.07"}, {720.5f, false, "12:00.50"},
        {3600.25f, false, "0:00.25"}, {59.996f, true, "1:00.00"}, {59.994f, true, "0:59.99"},
        {75.5f, true, "1:15.50"},
    };
    GameManage& g = startMatch(threeBlocks());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tw::GameManageTestAccess::timeUsed(g) = c.t;
        tw::GameManageTestAccess::lastTimeUpdate(g) = -1.f;
        g.updateTime(c.final);
        EXPECT_EQ(g.scene.TimeText->text(), c.text);
    }
    // Rebuilt at most every 0.04 s of clock time.
    tw::GameManageTestAccess::timeUsed(g) = 10.f;
    tw::GameManageTestAccess::lastTimeUpdate(g) = 9.97f;
    g.updateTime(false);
    EXPECT_EQ(g.scene.TimeText->text(), "1:15.50");
}

TEST_F(MatchScoreTest, EssenceTally) {
    GameManage& g = startMatch(threeBlocks());
    g.CollectedEssence(BiomeType::Fire);
    g.CollectedEssence(BiomeType::Water, 2);
    g.CollectedEssence(BiomeType::Fire, 2);
    EXPECT_EQ(g.getEssenceCollectedCount(), 5);
    EXPECT_EQ(g.getEssence(), (std::map<BiomeType, int32_t>{{BiomeType::Fire, 3}, {BiomeType::Water, 2}}));
    EXPECT_EQ(g.scene.EssenceText->text(), "Essence: 5");
}

TEST_F(MatchScoreTest, LeftoverDropsArePulledToThePaddleAndBanked) {
    GameManage& g = startMatch(threeBlocks());
    // Two blocks of an element, so each drops its essence when it dies.
    for (int i = 0; i < 2; ++i) {
        tw::Hex& h = *g.getHexes()[static_cast<size_t>(i)];
        h.setHexType(HexType::Water);
        h.removeHealth(h.getHealth());
    }
    frames(2);
    ASSERT_EQ(g.getEssenceInstances().size(), 2u);
    tw::GameManageTestAccess::collectingEssence(g) = true;
    for (int i = 0; i < 600 && g.isCollectingEssence(); ++i) frames(1);
    EXPECT_FALSE(g.isCollectingEssence());
    EXPECT_TRUE(g.getEssenceInstances().empty());
    EXPECT_EQ(g.getEssence().at(BiomeType::Water), 2);
}

TEST_F(MatchScoreTest, DropsStillInTheAirWhenThePullGivesUpAreAllBanked) {
    GameManage& g = startMatch(threeBlocks());
    g.scene.maxEssencePullSeconds = 0.f;
    // One drop of each of three elements, so a drop skipped or banked twice shows.
    const HexType kinds[] = {HexType::Water, HexType::Fire, HexType::Earth};
    for (size_t i = 0; i < 3; ++i) {
        tw::Hex& h = *g.getHexes().at(i);
        h.setHexType(kinds[i]);
        h.removeHealth(h.getHealth());
    }
    for (int i = 0; i < 600 && !g.scene.WinPanel->activeSelf(); ++i) frames(1);
    ASSERT_TRUE(g.scene.WinPanel->activeSelf());
    EXPECT_EQ(g.getEssence(), (std::map<BiomeType, int32_t>{{BiomeType::Fire, 1}, {BiomeType::Earth, 1}, {BiomeType::Water, 1}}));
    EXPECT_TRUE(g.getEssenceInstances().empty());
}

TEST_F(MatchScoreTest, BlocksBreakAndScoreWhenTheBallHitsThem) {
    GameManage& g = startMatch(threeBlocks());
    doubleTap();
    // Straight up into the middle block and back.
    for (int i = 0; i < 240 && g.getNumHexesDestroyed() == 0; ++i) frames(1);
    EXPECT_GE(g.getNumHexesDestroyed(), 1);
    EXPECT_GE(g.getBallHitCount(), 1);
    EXPECT_GE(g.getScore(), 50);
    EXPECT_GT(g.getCurrentCombo(), 1.f);
}

TEST_F(MatchScoreTest, ABlockWorthTheMostItsPointsCanHoldStopsTheScoreAtTheTop) {
    // A level handed to the match as it is, past the level rules: the score must still not wrap.
    tw::LevelData level = fixtureLevel({{{0, 12, 0}, HexType::FireBiome}, {{-1, 12, 0}, HexType::FireBiome}}, 1, 10.f);
    for (tw::HexData& h : level.hexData) h.points = std::numeric_limits<int32_t>::max();
    GameManage& g = startMatch(level);
    g.setCurrentCombo(4.f);
    tw::GameManageTestAccess::poisonHexPowerActive(g) = true;
    doubleTap();
    for (int i = 0; i < 240 && g.getNumHexesDestroyed() == 0; ++i) frames(1);
    ASSERT_GE(g.getNumHexesDestroyed(), 1);
    EXPECT_EQ(g.getScore(), std::numeric_limits<int32_t>::max());
    // More points at the top leave it there.
    g.hexHit({});
    for (const auto& ref : g.getHexes()) {
        if (tw::Hex* h = ref.get(); h && h->getHealth() > 0) h->removeHealth(h->getHealth());
    }
    frames(60);
    EXPECT_EQ(g.getScore(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(g.scene.ScoreText->text(), "Score: 2147483647");
}

TEST_F(MatchScoreTest, LastBlockWinsAndTheClockStops) {
    GameManage& g = startMatch(fixtureLevel({{{0, 12, 0}, HexType::FireBiome}}));
    doubleTap();
    for (int i = 0; i < 240 && !g.isGameWon(); ++i) frames(1);
    ASSERT_TRUE(g.isGameWon());
    EXPECT_TRUE(g.getBallInstances().empty());
    const std::string finalTime = g.scene.TimeText->text();
    frames(30);
    EXPECT_EQ(g.scene.TimeText->text(), finalTime) << "the clock stops at the win";
    EXPECT_TRUE(g.scene.WinPanel->activeSelf());
}

}  // namespace
