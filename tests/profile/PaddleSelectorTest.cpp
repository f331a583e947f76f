// The paddle selector on its own: the page cycle through the profile's paddle ids and the buy
// page, the shown paddle made active, and buying a paddle.
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/PaddleSelector.h"
#include "profile/ProfileFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds a paddle selector over a profile with chosen paddle ids and coins, clicks through its
// pages, and compares the shown page, texts and active objects with the profile behind them. A
// test first prepares the profile and then creates the selector, which takes its starting page and
// price from that profile when it starts. Page changes and purchases go through the selector's
// click methods, and their effects are read back from the selector, the profile and the saved
// file. The cycle tests reuse the same set-up with a table of paddle ids.
class PaddleSelectorTest : public twtest::ProfileFixture {
protected:
    // A profile with these paddle ids (active: the first), and a selector over it.
    tw::PaddleSelector& start(std::vector<int> ids, int coins = 0) {
        tw::MasterPlayerData& p = startProfile();
        tw::PlayerData& data = p.GetPlayerData();
        // The default paddles are cleared first so that the ids given are the only ones. The
        // record is edited directly, which must happen before the selector is made. ids must not
        // be empty, as front() is read.
        data.paddles.clear();
        for (int id : ids) data.paddles.set(id, tw::PaddleData{});
        data.activePaddle = ids.front();
        data.coins = coins;
        return makeSelector();
    }
    tw::PaddleSelector& makeSelector() {
        // The references are filled in before the build ends, and one frame then runs, so the
        // caller gets a selector that has started. paddleSelection is not set here; the selector
        // finds it itself, and so realPaddle needs its PaddleSelection component.
        engine->beginBuild();
        eng::GameObject& g = engine->createObject("Selector");
        auto& s = g.addComponent<tw::PaddleSelector>();
        s.paddleName = &engine->createObject("Name", &g).addComponent<eng::ui::Text>();
        eng::GameObject& content = engine->createObject("Content", &g);
        s.content = &content;
        s.realPaddle = &engine->createObject("Paddle", &content);
        s.realPaddle->addComponent<tw::PaddleSelection>();
        s.buyPaddle = &engine->createObject("Buy", &content);
        s.buyPrice = &engine->createObject("Price", s.buyPaddle.get()).addComponent<eng::ui::Text>();
        engine->endBuild();
        frames(1);
        return s;
    }
    // The pages shown after each step: a paddle id, or -1 for the buy page.
    std::vector<int> walk(tw::PaddleSelector& s, void (tw::PaddleSelector::*step)(), int steps) {
        // The page is noted after each step, so the starting page is not in the list. Passing the
        // step as a member pointer lets one loop serve both buttons.
        std::vector<int> pages;
        for (int i = 0; i < steps; ++i) {
            (s.*step)();
            pages.push_back(s.currentPaddleId);
        }
        return pages;
    }
};

struct Cycle {
    const char* name;
    std::vector<int> ids;
    // The pages shown by the right button from the first paddle, and by the left one.
    std::vector<int> right, left;
};
// GoogleTest finds this function by the type of its argument and prints the case name instead of
// the raw bytes. It has to stay in the same namespace as Cycle.
void PrintTo(const Cycle& c, std::ostream* os) { *os << c.name; }

class PaddleCycleTest : public PaddleSelectorTest, public ::testing::WithParamInterface<Cycle> {};

TEST_P(PaddleCycleTest, PagesCycleThroughThePaddlesAndTheBuyPage) {
    const Cycle& c = GetParam();
    tw::PaddleSelector& s = start(c.ids);
    EXPECT_EQ(walk(s, &tw::PaddleSelector::RightClicked, static_cast<int>(c.right.size())), c.right);
    while (s.currentPaddleId != c.ids.front()) s.RightClicked();
    // The left walk must also start from the first paddle. With two paddles the right walk stops
    // on 1, so two more clicks, by way of the buy page, lead back to 0.
    EXPECT_EQ(walk(s, &tw::PaddleSelector::LeftClicked, static_cast<int>(c.left.size())), c.left);
}

// The lists are long enough to pass the point where the cycle closes: with ids 0, 1 and 5 the
// right button shows 1, 5, the buy page and 0 again. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Paddles, PaddleCycleTest,
                         ::testing::Values(Cycle{"TwoPaddles", {0, 1}, {1, -1, 0, 1}, {-1, 1, 0, -1}},
                                           // A hand-edited save with a gap still reaches every paddle.
                                           Cycle{"GappedIds", {0, 1, 5}, {1, 5, -1, 0}, {-1, 5, 1, 0}},
                                           Cycle{"OnePaddle", {0}, {-1, 0, -1}, {-1, 0, -1}}),
                         [](const ::testing::TestParamInfo<Cycle>& i) { return std::string(i.param.name); });

TEST_F(PaddleSelectorTest, TheShownPaddleIsActiveAndNamedAfterItsId) {
    tw::PaddleSelector& s = start({0, 1, 5});
    tw::PaddleSelection& sel = *s.paddleSelection;
    // The name shows the id plus one: paddle 0 is "Skill Set 1" and paddle 5 is "Skill Set 6",
    // gaps included.
    EXPECT_EQ(s.paddleName->text(), "Skill Set 1");
    EXPECT_TRUE(s.realPaddle->activeSelf());
    EXPECT_FALSE(s.buyPaddle->activeSelf());
    // Showing the first paddle at the start does not count as a change. The flag is still false on
    // the buy page and turns true on reaching paddle 5.
    EXPECT_FALSE(sel.updatedId);
    s.LeftClicked();
    EXPECT_EQ(s.paddleName->text(), "New Skill Set");
    EXPECT_EQ(s.buyPrice->text(), "4800 coins") << "more than two paddles";
    EXPECT_TRUE(s.buyPaddle->activeSelf());
    EXPECT_FALSE(s.realPaddle->activeSelf());
    EXPECT_EQ(tw::MasterPlayerData::instance()->getActivePaddleId(), 0) << "the buy page changes no paddle";
    EXPECT_FALSE(sel.updatedId);
    s.LeftClicked();
    EXPECT_EQ(s.paddleName->text(), "Skill Set 6");
    EXPECT_EQ(sel.paddleId, 5);
    EXPECT_TRUE(sel.updatedId);
    EXPECT_EQ(tw::MasterPlayerData::instance()->getActivePaddleId(), 5);
    // Making the shown paddle active also saves, so the choice is in the file without a further
    // step.
    EXPECT_NE(fileText().find("\"activePaddle\":5"), std::string::npos);
}

TEST_F(PaddleSelectorTest, APaddleBoughtWithExactlyItsPriceIsMadeActiveAndShown) {
    tw::PaddleSelector& s = start({0, 1}, 3600);
    tw::MasterPlayerData& p = *tw::MasterPlayerData::instance();
    s.LeftClicked();
    EXPECT_EQ(s.buyPrice->text(), "3600 coins");
    s.OnBuyPaddleClicked();
    EXPECT_EQ(p.getCoins(), 0);
    // This is an ASSERT because the checks that follow make no sense without the new paddle. Its
    // id is 2, one above the highest.
    ASSERT_TRUE(p.getPaddles().contains(2));
    EXPECT_EQ(p.getActivePaddleId(), 2);
    EXPECT_EQ(s.currentPaddleId, 2);
    EXPECT_EQ(s.paddleName->text(), "Skill Set 3");
    // The price holds until the selector starts again.
    s.LeftClicked();
    s.RightClicked();
    s.RightClicked();
    EXPECT_EQ(s.buyPrice->text(), "3600 coins");
    EXPECT_EQ(makeSelector().paddleCost, 4800);
}

TEST_F(PaddleSelectorTest, WithoutEnoughCoinsNothingIsBought) {
    // One coin short of the price of 3600. The refusal must leave the coins, the paddles and the
    // shown page as they were.
    tw::PaddleSelector& s = start({0, 1}, 3599);
    s.LeftClicked();
    s.OnBuyPaddleClicked();
    tw::MasterPlayerData& p = *tw::MasterPlayerData::instance();
    EXPECT_EQ(p.getCoins(), 3599);
    EXPECT_EQ(p.getPaddles().size(), 2u);
    EXPECT_EQ(s.currentPaddleId, tw::PaddleSelector::kBuyPage);
}

}  // namespace
