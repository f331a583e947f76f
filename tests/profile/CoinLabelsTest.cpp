// The lose panel's small pieces: the video button that is tappable only while a video is ready,
// and the two coin labels.
#include "ProfileFixture.h"

#include "engine/ads/LocalRewardedVideo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/CoinCount.h"
#include "profile/RewardedButton.h"

#include <gtest/gtest.h>

namespace {

// Checks small widgets against the service or profile they follow: the video button against the
// local ad service, the coin labels against the player's coins. A test changes the source, runs a
// frame or more and reads the widget, so the number of frames between is part of what is checked.
class CoinLabelsTest : public twtest::ProfileFixture {};

TEST_F(CoinLabelsTest, VideoButtonIsTappableOnlyWhileItsVideoIsReady) {
    eng::ads::LocalRewardedVideo& ads = eng::ads::LocalRewardedVideo::get();
    // At 60 frames a second 0.2 s is 12 frames, so the 20 frames after the set-up are enough for
    // the video to load.
    ads.loadSeconds = 0.2;
    eng::GameObject& g = eng::createObject("RewardedButton");
    auto& button = g.addComponent<eng::ui::Button>();
    auto& rb = g.addComponent<tw::RewardedButton>();
    // Has to be one of the ids passed to initialize() below, as the button follows this
    // placement's video.
    rb.placementId = "continuelevel";
    frames(2);
    EXPECT_FALSE(button.interactable()) << "no service set up yet";
    ads.initialize("test", true, {"continuelevel", "randomessence"});
    frames(20);
    EXPECT_TRUE(button.interactable());
    // Another placement's video is shown on purpose: it must block this button too.
    ads.show("randomessence");
    frames(1);
    EXPECT_FALSE(button.interactable()) << "one video at a time";
    ads.skip();
    frames(2);
    EXPECT_TRUE(button.interactable());
    // A video that was ready does not keep the button tappable once the outcome changes.
    ads.setOutcome(eng::ads::Outcome::NeverReady);
    frames(1);
    EXPECT_FALSE(button.interactable());
}

TEST_F(CoinLabelsTest, CoinLabelsFollowTheProfile) {
    tw::MasterPlayerData& profile = startProfile();
    profile.addCoins(40);
    eng::GameObject& a = eng::createObject("CoinCount");
    auto& current = a.addComponent<eng::ui::Text>();
    a.addComponent<tw::CoinCount>();
    eng::GameObject& b = eng::createObject("coinDisplay");
    auto& shown = b.addComponent<eng::ui::Text>();
    b.addComponent<tw::coinDisplay>();
    frames(1);
    EXPECT_EQ(current.text(), "Current coins: 40");
    EXPECT_EQ(shown.text(), "Coins: 40");
    profile.subtractCoins(25);
    frames(1);
    EXPECT_EQ(current.text(), "Current coins: 15") << "every frame";
    EXPECT_EQ(shown.text(), "Coins: 40") << "only when switched on";
    // Switching the object off and on refreshes this label at once: no frame runs before the
    // check, and 40 - 25 = 15 shows.
    b.setActive(false);
    b.setActive(true);
    EXPECT_EQ(shown.text(), "Coins: 15");
}

}  // namespace
