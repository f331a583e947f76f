// The shop screen's controller: sells essence for coins (one or ten of the chosen element, or a
// pack of ten random essence) and gives a free random pack for a rewarded video, at most once
// every ten minutes. The moment of the last free pack is the stored preference
// "lastRandPurchase", so the wait survives restarts; the wait is counted on the UTC clock and
// shown on the free-pack button once a real second.
#pragma once

#include "core/DataTypes.h"
#include "core/HintIds.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ads/RewardedVideo.h"
#include "engine/audio/AudioClip.h"
#include "profile/EssenceIcons.h"
#include "profile/OrderedMap.h"
#include "profile/PaddleSelector.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace eng

namespace tw {

class MasterPlayerData;

class Shop : public eng::Behaviour {
public:
    // ---- Prices and times
    static constexpr int singleEssenceCost = 120;
    static constexpr int tenEssenceCost = 1000;
    static constexpr int randomPackCost = 800;
    static constexpr double randAdCooldownSeconds = 600.0;
    static constexpr int kPackSize = 10;
    static constexpr std::string_view kLastRandPurchaseKey = "lastRandPurchase";
    // The paddle price shown, the paddle selector's (4800 once the player has more than two
    // paddles as the screen starts).
    int paddleCost = PaddleSelector::kPaddleCost;
    std::string placementId = "randomessence";
    BiomeType selectedBiome = BiomeType::Fire;

    // ---- Scene settings
    // Holds the badges; carries the one-of-many toggle group.
    eng::Ref<eng::GameObject> essenceCountLayout;
    // A selectable badge: a toggle with a text and, as its second child, an image.
    eng::Template badgeTemplate;
    std::optional<EssenceIcons> icons;
    eng::Ref<eng::ui::Text> coinCountText, singleEssenceLabel, bulkEssenceLabel;
    eng::Ref<eng::ui::Text> fireEssenceCostText, fireBulkEssenceCostText, paddleCostText, randomEssenceCostText;
    eng::Ref<eng::ui::Button> singleEssenceButton, tenEssenceButton, randomEssenceButton;
    // The free-pack offer: a button with a text (the time left, or "Advert").
    eng::Ref<eng::GameObject> randAdButton;
    // Pictures of the two single-element offers, showing the chosen element.
    std::vector<eng::Ref<eng::ui::Image>> selectedEssenceIcons;
    // Played on every purchase; none plays nothing.
    eng::ClipRef purchaseSound;
    // Says a hint through the guide unless it has been seen (the screen's guide layer).
    std::function<void(HintIds)> sayHint;

    // ---- What the screen shows
    // One badge per element, in the profile's element order.
    OrderedMap<BiomeType, eng::Ref<eng::ui::Toggle>> essenceCounts;

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Button actions.
    void OnBuySingleEssenceClicked();
    void OnBuyBulkEssenceClicked();
    void OnBuyRandomPackCoinClicked();
    void OnBuyRandomPackAdClicked();

    // Chooses the element the single and ten-essence offers buy.
    void switchElement(BiomeType element);
    // "Coins: N" and which coin offers the coins cover.
    void refreshCoins();
    // Every badge shows its element's amount, read from the profile each time (a load replaces
    // the live essence map, so none is kept here).
    void updateBadges();

    // The last free pack, seconds since 1970 UTC (0 for never), as read when the screen started.
    double lastRandPurchase() const { return lastRandPurchase_; }
    // More than the cooldown has passed since the last free pack.
    bool freePackAvailable() const;
    // True while the rewarded-video service is heard.
    bool listeningToAds() const { return adListener_ != 0; }

    // The stored last free pack: 0 when none is stored, or (with one warning) when the stored
    // value does not read as a number.
    static double readLastRandPurchase();
    // The time left shown on the free-pack button: "9:5", "42", "1:0:7" (no leading zeros; hours
    // only from one hour, minutes only above zero).
    static std::string timeLeftText(double secondsLeft);

private:
    // Buys `count` essence of the element (or each of an element drawn uniformly from the six)
    // for `price` coins, in one save; false (nothing changes) when the coins do not cover it.
    bool buy(int price, int count, std::optional<BiomeType> element);
    // Adds the essence to the profile; returns the element of each one given.
    static std::vector<BiomeType> giveEssence(MasterPlayerData& profile, int count, std::optional<BiomeType> element);
    void makeBadges();
    void setFreePackText(std::string_view text);
    void setFreePackTappable(bool on);
    // The waiting routine: until the cooldown is over, the time left once a real second, then
    // "Advert". Ticked from update() rather than run as a routine: a live routine keeps the
    // screen redrawn every frame, and this one changes the picture once a second.
    void startWaiting();
    void tickWaiting();
    void startListeningToAds();
    void stopListeningToAds();
    void onAdFinished(const std::string& placement, eng::ads::ShowResult result);
    // The purchase's feedback: its sound, the coin line and the badges that rose.
    void celebrate(const std::vector<BiomeType>& essence);

    double lastRandPurchase_ = 0.0;
    bool waiting_ = false;
    // Real time (the engine's unscaled clock) of the next tick of the wait.
    double nextTick_ = 0.0;
    eng::ads::ListenerToken adListener_ = 0;
};

}  // namespace tw
