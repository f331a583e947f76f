// The shop as a player uses it, headless through the real screens: which offers the coins cover,
// what each purchase takes and gives (in the save file too), the badges and the chosen element,
// the free pack for a video with its wait on the UTC clock, and the video listener's lifetime.
#include "dialogue/Elementalist.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ads/LocalRewardedVideo.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "profile/MasterPlayerData.h"
#include "profile/Shop.h"
#include "scenes/Screens.h"
#include "shell/MasterManager.h"
#include "support/EngineFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using tw::BiomeType;
using tw::Shop;
using Outcome = eng::ads::Outcome;

namespace {

// A fixed moment for the UTC clock, with a fraction a 32-bit float could not hold.
constexpr double kNow = 1767225600.375;

// The tests write a save file, start the real screens on it, and drive the shop by finger taps,
// button presses or direct handler calls. They then compare the profile, the labels, the
// preferences and the written save. openShop must come first, as the other helpers read the
// profile or the shop it brings up. A test that runs several cases calls restart before each
// openShop, so a case starts on a new engine but in the same save folder.
class ShopScreenTest : public twtest::EngineFixture {
protected:
    // The clock is pinned before a screen can read it, so the waits for the free pack are exact
    // differences from kNow.
    ShopScreenTest() { engine->time().setUtcOverride(kNow); }

    // A player with these coins (and paddles, and the coins hint seen unless told) opens the
    // game on the shop; the stored preferences are written first when given.
    void openShop(int coins, const std::string& prefs = "", int paddles = 1, bool seenCoinsHint = true) {
        // Builds the members of a JSON object, with a comma before each entry but the first: 3
        // paddles give "0":{},"1":{},"2":{}. The doubled braces are fmt's way to write a single
        // one.
        std::string paddleList;
        for (int i = 0; i < paddles; ++i) {
            paddleList += fmt::format("{}\"{}\":{{}}", i ? "," : "", i);
        }
        // The essences add up to 2 + 0 + 5 = 7, the base that the totals in the tests start from.
        // Growth, Poison and Shadow are left out on purpose of no entry being needed for a badge.
        ASSERT_TRUE(eng::files::writeAtomic(saveDir.file("playerData.json"),
                                            fmt::format(R"({{"coins":{},"essences":{{"Fire":2,"Water":0,"Earth":5}},)"
                                                        R"("paddles":{{{}}},"seenHints":[{}]}})",
                                                        coins, paddleList, seenCoinsHint ? "12" : "")));
        // Empty text writes no file, so preferences left by an earlier run in this folder stay. A
        // test that needs them gone passes "{}" instead.
        if (!prefs.empty()) {
            ASSERT_TRUE(eng::files::writeAtomic(saveDir.file("prefs.json"), prefs));
        }
        // Comes after the write and before the scene loads, so the shop opens on the file's values
        // and not on those held from an earlier run.
        eng::prefs::reload();
        eng::RenderSystem::addVisibilityOnly(*engine, 540, 960);
        tw::scenes::registerScreens(*engine, {"Shop", nullptr});
        ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
        // The master scene brings up the shop over several frames, so the search for it has to
        // wait until the load is done.
        settle();
        shop = engine->findObjectOfType<Shop>();
        ASSERT_NE(shop, nullptr);
    }
    // A new run of the game on the same save folder.
    void restart() {
        // The old engine is destroyed before the new one is built; a plain assignment would have
        // both alive at once. The shop pointer belongs to the old engine and must not be used
        // until openShop sets it again.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        engine->time().setUtcOverride(kNow);
    }
    // Runs frames until the manager exists, is not loading and names a scene, with a limit of 900
    // frames so that a stuck load cannot hang the run. Reaching the limit raises no failure here;
    // the caller's next check has to show it.
    void settle() {
        for (int i = 0; i < 900; ++i) {
            const tw::MasterManager* m = tw::MasterManager::instance();
            if (m && !m->isLoading && !m->currentScene.empty()) break;
            frames(1);
        }
        frames(2);
    }
    // Lets the videos load (half a real second).
    void videosReady(Outcome outcome) {
        // The outcome is set before the frames run, and 40 frames at 60 a second are about 0.67 s,
        // past the half second a video needs.
        eng::ads::LocalRewardedVideo::get().setOutcome(outcome);
        frames(40);
    }
    tw::MasterPlayerData& profile() { return *tw::MasterPlayerData::instance(); }
    // Sums over all elements, so a random pack can be checked by its size without knowing what was
    // drawn.
    int totalEssence() {
        int sum = 0;
        for (const auto& [e, n] : profile().getEssence()) sum += n;
        return sum;
    }
    eng::ui::Button& freePackButton() { return *shop->randAdButton->getComponent<eng::ui::Button>(); }
    std::string freePackText() { return shop->randAdButton->getComponentInChildren<eng::ui::Text>(true)->text(); }
    std::string badgeText(BiomeType b) {
        return shop->essenceCounts.find(b)->get()->gameObject().getComponentInChildren<eng::ui::Text>(true)->text();
    }
    // What the shop's three coin offers let the player tap: single, ten, random.
    std::vector<bool> tappable() {
        return {shop->singleEssenceButton->interactable(), shop->tenEssenceButton->interactable(),
                shop->randomEssenceButton->interactable()};
    }
    // The save file as written.
    std::string savedText() { return eng::files::readText(saveDir.file("playerData.json")).value_or(""); }
    // Goes through the pointer input at the button's place on screen, unlike press(), so it also
    // tests that the widget can be reached by a finger.
    void tap(eng::GameObject& g) {
        auto* rt = g.getComponent<eng::ui::RectTransform>();
        // Nothing is drawn, so the rows are laid out here, where a frame would draw them.
        rt->canvas()->layout();
        const eng::Vector2 at = rt->screenCenter();
        // Down and up fall in different frames, with the same finger and point, so the screen sees
        // a full tap. The two frames after it let the result reach the labels.
        eng::Input::get().pointerDown(1, at);
        frames(1);
        eng::Input::get().pointerUp(1, at);
        frames(2);
    }

    // Owned by the scene, not by the test: null until openShop finds it, and no longer valid once
    // the shop closes or the engine restarts.
    Shop* shop = nullptr;
};

TEST_F(ShopScreenTest, EachCoinOfferIsTappableExactlyWhenTheCoinsCoverIt) {
    // The amounts sit on both sides of each price: 119 and 120 for one essence, 799 and 800 for
    // the random pack, 999 and 1000 for ten. The ten pack costs the most, so the middle flag is
    // the last to turn true.
    const struct {
        int coins;
        std::vector<bool> tappable;
    } cases[] = {
        {0, {false, false, false}},   {119, {false, false, false}}, {120, {true, false, false}}, {799, {true, false, false}},
        {800, {true, false, true}},   {999, {true, false, true}},   {1000, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        restart();
        openShop(c.coins);
        EXPECT_EQ(tappable(), c.tappable);
        EXPECT_EQ(shop->coinCountText->text(), fmt::format("Coins: {}", c.coins));
    }
}

TEST_F(ShopScreenTest, ExactlyOneHundredTwentyCoinsBuyOneEssenceAndLeaveNothingTappable) {
    openShop(120);
    ASSERT_EQ(shop->singleEssenceLabel->text(), "1 Fire Essence");
    // 120 coins less the price of 120 leave 0, and Fire goes from 2 to 3. The text searched for in
    // the save below holds both values side by side, so it also depends on the order of the keys
    // and on there being no spaces.
    shop->singleEssenceButton->press();
    EXPECT_EQ(profile().getCoins(), 0);
    EXPECT_EQ(profile().getEssence(BiomeType::Fire), 3);
    EXPECT_EQ(badgeText(BiomeType::Fire), "3");
    EXPECT_EQ(shop->coinCountText->text(), "Coins: 0");
    EXPECT_EQ(tappable(), (std::vector<bool>{false, false, false}));
    // On disk at once, coins and essence together.
    EXPECT_NE(savedText().find(R"("coins":0,"essences":{"Fire":3,)"), std::string::npos) << savedText();
    // A purchase asked for without the coins (the button is grey) still checks and changes nothing.
    shop->OnBuySingleEssenceClicked();
    // Called past the button, as above, so the handler's own check of the coins is what refuses
    // it.
    shop->OnBuyRandomPackCoinClicked();
    EXPECT_EQ(profile().getCoins(), 0);
    EXPECT_EQ(totalEssence(), 7 + 1);
}

TEST_F(ShopScreenTest, BadgesFollowTheProfileAndTheChosenOneSetsWhatTheOffersBuy) {
    openShop(2000);
    // One badge per element in the profile's order, the first one on.
    std::vector<BiomeType> order;
    // The order of iteration is what is tested here, and it includes elements that the save file
    // does not mention.
    for (const auto& [b, toggle] : shop->essenceCounts) order.push_back(b);
    EXPECT_EQ(order, (std::vector<BiomeType>{BiomeType::Fire, BiomeType::Water, BiomeType::Earth, BiomeType::Growth,
                                             BiomeType::Poison, BiomeType::Shadow}));
    EXPECT_TRUE(shop->essenceCounts.find(BiomeType::Fire)->get()->isOn());
    EXPECT_EQ(badgeText(BiomeType::Earth), "5");
    EXPECT_EQ(shop->bulkEssenceLabel->text(), "10 Fire Essence");
    EXPECT_EQ(shop->fireEssenceCostText->text(), "120 Coins");
    EXPECT_EQ(shop->fireBulkEssenceCostText->text(), "1000 Coins");
    EXPECT_EQ(shop->randomEssenceCostText->text(), "800 Coins");

    // A finger on the Water badge.
    tap(shop->essenceCounts.find(BiomeType::Water)->get()->gameObject());
    // One tap has to do three things together: move the selection, turn the old badge off and
    // rename both offers.
    EXPECT_EQ(shop->selectedBiome, BiomeType::Water);
    EXPECT_FALSE(shop->essenceCounts.find(BiomeType::Fire)->get()->isOn());
    EXPECT_EQ(shop->singleEssenceLabel->text(), "1 Water Essence");
    EXPECT_EQ(shop->bulkEssenceLabel->text(), "10 Water Essence");

    // 2000 coins less 1000 leave exactly 1000, which still covers all three offers. The single
    // essence bought next brings Water from 10 to 11.
    tap(shop->tenEssenceButton->gameObject());
    EXPECT_EQ(profile().getCoins(), 1000);
    EXPECT_EQ(profile().getEssence(BiomeType::Water), 10);
    EXPECT_EQ(badgeText(BiomeType::Water), "10");
    EXPECT_EQ(profile().getEssence(BiomeType::Fire), 2);
    EXPECT_EQ(tappable(), (std::vector<bool>{true, true, true}));
    // A second purchase while the badge still pops: once the pops are over it is its own size again.
    shop->singleEssenceButton->press();
    frames(60);
    EXPECT_EQ(badgeText(BiomeType::Water), "11");
    // If the second pop took the half-grown badge as its resting size, the badge would end larger
    // than 1.
    const eng::Vector3 size = shop->essenceCounts.find(BiomeType::Water)->get()->transform().localScale();
    EXPECT_FLOAT_EQ(size.x, 1.f);
    EXPECT_FLOAT_EQ(size.y, 1.f);
}

TEST_F(ShopScreenTest, ARandomPackIsTenDrawsFromTheEnginesRandomSource) {
    openShop(800);
    const uint32_t seed = 4242;
    // Seeded after the shop is open and with no frame before the press, so no other draw can come
    // between the seed and the pack.
    eng::random().initState(seed);
    std::map<BiomeType, int> expected;
    // A second generator with the same seed replays the draws without using up any of the
    // engine's. The shop must draw with the same range and nothing extra beforehand, or the counts
    // differ.
    eng::Random same(seed);
    for (int i = 0; i < 10; ++i) ++expected[tw::kElementBiomes[static_cast<size_t>(same.range(0, 6))]];
    // A copy of the counts, taken before the purchase changes them.
    std::map<BiomeType, int> before;
    for (const auto& [b, n] : profile().getEssence()) before[b] = n;

    shop->randomEssenceButton->press();
    EXPECT_EQ(profile().getCoins(), 0);
    EXPECT_EQ(totalEssence(), 7 + 10);
    for (const auto& [b, n] : profile().getEssence()) {
        // An element that was never drawn is missing from the map and reads as 0, so its count
        // must not have moved.
        EXPECT_EQ(n - before[b], expected[b]) << tw::enumName(b);
        EXPECT_EQ(badgeText(b), std::to_string(n)) << tw::enumName(b);
    }
    EXPECT_EQ(tappable(), (std::vector<bool>{false, false, false}));
    EXPECT_NE(savedText().find(R"("coins":0,)"), std::string::npos);
}

TEST_F(ShopScreenTest, TheFreePackCountsDownOnTheUtcClockAndIsOfferedAgainAfterTenMinutes) {
    openShop(0);
    videosReady(Outcome::AlwaysFinish);
    ASSERT_TRUE(freePackButton().interactable()) << "no stored purchase: the pack is there at once";
    ASSERT_EQ(freePackText(), "Advert");
    // The capture starts before the tap, as the message comes while the video ends.
    eng::LogCapture log;
    tap(freePackButton().gameObject());
    EXPECT_TRUE(log.contains("The ad was successfully shown."));
    EXPECT_EQ(totalEssence(), 7 + 10);
    EXPECT_EQ(profile().getCoins(), 0);
    EXPECT_FALSE(freePackButton().interactable());
    // Stored as the exact double, and on disk at once.
    EXPECT_EQ(eng::prefs::getString("lastRandPurchase"), fmt::format("{}", kNow));
    // Nothing is left waiting to be written, so closing the game now could not bring the pack back
    // early.
    EXPECT_FALSE(eng::prefs::dirty());
    EXPECT_EQ(Shop::readLastRandPurchase(), kNow);

    // Once a real second, as the clock runs on: 9:59 half a second after, ... 1:0, 59, ... 0.
    std::vector<std::string> shown;
    for (int k = 1; k <= 600; ++k) {
        // Sampling at the half second keeps clear of the moment the label changes. At k = 1, 599.5
        // s are left, shown as 9:59; at k = 55, 545.5 s are left, shown as 9:5, since seconds get
        // no leading zero. Below a minute the minutes are dropped.
        engine->time().setUtcOverride(kNow + k - 0.5);
        // Four frames of 0.25 s make one second of running time, enough for the label's
        // once-a-second update. Moving the UTC clock alone would not redraw it.
        engine->stepFrames(4, 0.25);
        shown.push_back(freePackText());
        ASSERT_FALSE(freePackButton().interactable()) << k;
    }
    EXPECT_EQ(shown[0], "9:59");
    EXPECT_EQ(shown[1], "9:58");
    EXPECT_EQ(shown[54], "9:5");
    EXPECT_EQ(shown[539], "1:0");
    EXPECT_EQ(shown[540], "59");
    EXPECT_EQ(shown[599], "0");
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "one step per second at " << i;
    // 600.5 s after the purchase the wait is over, and the next update brings back both the label
    // and the button.
    engine->time().setUtcOverride(kNow + 600.5);
    engine->stepFrames(4, 0.25);
    EXPECT_EQ(freePackText(), "Advert");
    EXPECT_TRUE(freePackButton().interactable());
}

TEST_F(ShopScreenTest, TheStoredLastFreePackDecidesTheButtonAsTheScreenOpens) {
    // The wait ends after more than 600 s: at exactly 600 the label is 0 and the button still off.
    // At 100 s, 500 are left, or 8:20. Text that is not wholly a finite number counts as no
    // purchase. Reading just the digits of "1767225500x" would instead give a purchase about 100 s
    // ago and lock the button.
    const struct {
        const char* name;
        std::string prefs;
        bool tappable;
        const char* text;
        bool warns;
    } cases[] = {
        {"no stored preference", "", true, "Advert", false},
        {"100 s ago", fmt::format(R"({{"lastRandPurchase":"{}"}})", kNow - 100), false, "8:20", false},
        {"600 s ago", fmt::format(R"({{"lastRandPurchase":"{}"}})", kNow - 600), false, "0", false},
        {"601 s ago", fmt::format(R"({{"lastRandPurchase":"{}"}})", kNow - 601), true, "Advert", false},
        {"garbled text", R"({"lastRandPurchase":"yesterday"})", true, "Advert", true},
        {"a number with more after it", R"({"lastRandPurchase":"1767225500x"})", true, "Advert", true},
        {"not a finite number", R"({"lastRandPurchase":"inf"})", true, "Advert", true},
        {"a number, not text", R"({"lastRandPurchase":1767225500})", true, "Advert", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Must exist before openShop, because the warning is logged while the screen opens.
        eng::LogCapture log;
        // The folder still holds the previous case's preferences, so the case without any
        // overwrites them with an empty object.
        openShop(0, c.prefs.empty() ? std::string("{}") : c.prefs);
        EXPECT_EQ(freePackButton().interactable(), c.tappable);
        EXPECT_EQ(freePackText(), c.text);
        // Exactly one warning for a bad value, although the shop runs for several frames.
        EXPECT_EQ(log.count("is not a number"), c.warns ? 1 : 0);
    }
}

TEST_F(ShopScreenTest, AClockSetBackStartsTheWaitAgainInsteadOfHoldingThePackForADay) {
    openShop(0, fmt::format(R"({{"lastRandPurchase":"{}"}})", kNow + 86400));
    EXPECT_FALSE(freePackButton().interactable());
    // A purchase time in the future is replaced by the present one. Kept as it was, it would hold
    // the pack for 86400 + 600 s.
    EXPECT_EQ(Shop::readLastRandPurchase(), kNow);
    engine->time().setUtcOverride(kNow + 300);
    // Just over a second, so the label updates once: 600 - 300 = 300 s left, shown as 5:0.
    frames(61);
    EXPECT_EQ(freePackText(), "5:0");
}

TEST_F(ShopScreenTest, AFailedSkippedOrMissingVideoGivesNothingAndStartsNoWait) {
    const struct {
        Outcome outcome;
        const char* log;
    } cases[] = {
        {Outcome::AlwaysFail, "The ad failed to be shown."},
        {Outcome::AlwaysSkip, "The ad was skipped before reaching the end."},
        {Outcome::NeverReady, "no video is ready for the free pack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        restart();
        // The empty object clears any purchase time, so the missing key below is this case's own
        // result.
        openShop(0, "{}");
        videosReady(c.outcome);
        eng::LogCapture log;
        shop->OnBuyRandomPackAdClicked();
        frames(2);
        EXPECT_TRUE(log.contains(c.log));
        EXPECT_EQ(totalEssence(), 7);
        EXPECT_FALSE(eng::prefs::hasKey("lastRandPurchase"));
        // The button stays on in all three cases, even with no video ready, so the player can try
        // again.
        EXPECT_TRUE(freePackButton().interactable());
        EXPECT_EQ(freePackText(), "Advert");
    }
}

TEST_F(ShopScreenTest, TheShopHearsOnlyItsPlacementAndOnlyWhileItIsOpen) {
    openShop(0);
    videosReady(Outcome::AlwaysFinish);
    eng::ads::LocalRewardedVideo& ads = eng::ads::LocalRewardedVideo::get();
    ASSERT_TRUE(shop->listeningToAds());
    // Compared later as a difference, so other listeners do not matter.
    const size_t listening = ads.listenerCount();
    // The lose panel's video finishing does not pay the shop's pack.
    ads.show("continuelevel");
    frames(2);
    EXPECT_EQ(totalEssence(), 7);
    EXPECT_TRUE(freePackButton().interactable());

    tw::MasterManager::instance()->SwitchSceneTo("MainMenu");
    // From here the shop pointer is dead; the essences are still readable because the profile
    // outlives the scene.
    settle();
    EXPECT_EQ(engine->findObjectOfType<Shop>(), nullptr);
    EXPECT_EQ(ads.listenerCount(), listening - 1);
    // Gives the next video time to load. Without it, show could pay nothing simply because no
    // video was ready, and the check would prove nothing.
    frames(40);
    ads.show("randomessence");
    frames(2);
    EXPECT_EQ(totalEssence(), 7) << "a video ending after the shop closed pays nothing";
}

TEST_F(ShopScreenTest, BackLeadsToTheMainMenu) {
    openShop(0);
    tap(*engine->find("Back"));
    // The tap just starts the change of scene, so the name is read once the load has ended.
    settle();
    EXPECT_EQ(tw::MasterManager::instance()->currentScene, "MainMenu");
}

TEST_F(ShopScreenTest, ThePaddlePriceRisesFromTheThirdPaddle) {
    // The count is of paddles already owned: with 1 or 2 the next costs 3600, with 3 it costs
    // 4800.
    const struct {
        int paddles;
        const char* price;
    } cases[] = {{1, "3600 Coins"}, {2, "3600 Coins"}, {3, "4800 Coins"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paddles);
        restart();
        openShop(0, "", c.paddles);
        EXPECT_EQ(shop->paddleCostText->text(), c.price);
    }
}

TEST_F(ShopScreenTest, TheGuideExplainsCoinsOnTheFirstVisitOnly) {
    openShop(0, "", 1, false);
    EXPECT_TRUE(profile().checkSeenHint(tw::HintIds::Coins));
    tw::Elementalist* guide = tw::Elementalist::instance();
    ASSERT_NE(guide, nullptr);
    // The text may be on screen already or still in the queue, so either counts. On the second
    // visit both must be empty.
    EXPECT_TRUE(guide->getIsShowing() || !guide->dialogs.empty());
    tw::MasterManager::instance()->SwitchSceneTo("MainMenu");
    settle();
    tw::MasterManager::instance()->SwitchSceneTo("Shop");
    settle();
    // Fetched again, since the scene changes may have replaced the guide found before.
    guide = tw::Elementalist::instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->getIsShowing());
    EXPECT_TRUE(guide->dialogs.empty());
}

}  // namespace
