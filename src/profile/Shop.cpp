/*
 * Runs the shop screen. start() fills the labels, badges and button states from the profile, reads
 * when the last free pack was taken and begins listening for rewarded videos. Coin purchases go
 * through buy(), which pays and adds the essence in one batch, then refreshes the screen and
 * celebrates. The free pack takes two steps: a click shows a video, and onAdFinished() later hands
 * out the essence, stores the time and starts the wait. Whether the pack is on offer is worked out
 * from lastRandPurchase_, and while waiting_ is set update() drives the countdown on its button.
 */
#include "profile/Shop.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/render/FramePacer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "profile/MasterPlayerData.h"
#include "shell/MasterEffectsSound.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <map>

namespace tw {

using eng::GameObject;
namespace ui = eng::ui;

namespace {
std::string coinsText(int amount) { return fmt::format("{} Coins", amount); }

// Passes a null object through as null, so callers need just one check on the result.
ui::Text* textOf(GameObject* g) { return g ? g->getComponentInChildren<ui::Text>(true) : nullptr; }
}  // namespace

// ---------------------------------------------------------------- the stored last free pack

double Shop::readLastRandPurchase() {
    const std::string key(kLastRandPurchaseKey);
    if (!eng::prefs::hasKey(key)) return 0.0;
    const std::string text = eng::prefs::getString(key, "");
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // The whole string has to be a number: "12x" parses as 12 but stops before the end and is
    // refused. The finite check is needed because from_chars also accepts "inf" and "nan", which
    // would break the cooldown arithmetic.
    if (ec != std::errc() || stop != end || !std::isfinite(value)) {
        eng::log::warning("Shop: the stored {} '{}' is not a number; the free pack counts as never taken", key, text);
        return 0.0;
    }
    return value;
}

std::string Shop::timeLeftText(double secondsLeft) {
    // Never more than the cooldown in play; the bound only keeps the conversions defined.
    double r = std::clamp(std::isfinite(secondsLeft) ? secondsLeft : 0.0, 0.0, 1e9);
    // Each unit is floored and taken off before the next smaller one, so fractions of a second are
    // dropped. For example 545.8 gives no hours, 9 minutes and 5 seconds, shown as "9:5".
    const auto h = static_cast<int64_t>(std::floor(r / 3600.0));
    r -= static_cast<double>(h) * 3600.0;
    const auto m = static_cast<int64_t>(std::floor(r / 60.0));
    r -= static_cast<double>(m) * 60.0;
    const auto s = static_cast<int64_t>(std::floor(r));
    std::string out;
    if (h >= 1) out += fmt::format("{}:", h);
    if (m > 0) out += fmt::format("{}:", m);
    out += std::to_string(s);
    return out;
}

// The comparison is strict, so at exactly 600 seconds the pack is still waiting. A last purchase
// of 0, meaning never, lies decades back on the UTC clock and makes the pack available at once.
bool Shop::freePackAvailable() const { return eng::utcNow() - lastRandPurchase_ > randAdCooldownSeconds; }

// ---------------------------------------------------------------- start and lifetime

void Shop::start() {
    MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) eng::log::warning("Shop without a profile: nothing can be bought");
    // Has to come before the price labels are filled below. It is worked out once from the paddles
    // owned at this moment, so a paddle gained later does not change the label.
    if (profile) paddleCost = PaddleSelector::priceFor(static_cast<int>(profile->getPaddles().size()));
    refreshCoins();
    makeBadges();
    if (!essenceCounts.empty()) {
        const auto& [element, toggle] = *essenceCounts.begin();
        if (ui::Toggle* first = toggle.get()) first->setIsOn(true, false);
        // Called directly, so the labels and pictures are filled for the first element without
        // depending on the toggle's listener.
        switchElement(element);
    }

    if (ui::Text* t = fireEssenceCostText.get()) t->setText(coinsText(singleEssenceCost));
    if (ui::Text* t = fireBulkEssenceCostText.get()) t->setText(coinsText(tenEssenceCost));
    if (ui::Text* t = paddleCostText.get()) t->setText(coinsText(paddleCost));
    if (ui::Text* t = randomEssenceCostText.get()) t->setText(coinsText(randomPackCost));

    lastRandPurchase_ = readLastRandPurchase();
    const double now = eng::utcNow();
    if (lastRandPurchase_ > now) {
        // The clock was set back (or the value edited): counting from a moment still to come
        // would hold the pack back for as long as the clock is behind.
        eng::log::warning("Shop: the last free pack is stored {:.0f} s ahead of the clock; its wait starts again now",
                          lastRandPurchase_ - now);
        // With a stored time 1000 seconds ahead, the wait would last 1600 seconds; moving it to
        // now brings it back to 600. The corrected time is stored too, so the next start does not
        // meet the same future value.
        lastRandPurchase_ = now;
        eng::prefs::setString(std::string(kLastRandPurchaseKey), fmt::format("{}", now));
        eng::prefs::save();
    }
    // A ready pack leaves waiting_ false, so update() has nothing to do until a video has been
    // rewarded.
    if (freePackAvailable()) {
        setFreePackTappable(true);
        setFreePackText("Advert");
        eng::log::info("Shop: the free pack is ready");
    } else {
        startWaiting();
        eng::log::info("Shop: the free pack is ready in {}", timeLeftText(randAdCooldownSeconds - (now - lastRandPurchase_)));
    }

    if (sayHint) sayHint(HintIds::Coins);
    startListeningToAds();
}

void Shop::onEnable() {
    // Switched on again after start: hear the videos again and resume the wait.
    if (!hasStarted()) return;
    startListeningToAds();
    // If the cooldown ran out while the shop was switched off, waiting_ is still set from before,
    // and a tick from update() turns the button back to "Advert".
    if (!freePackAvailable()) startWaiting();
}

void Shop::onDisable() { stopListeningToAds(); }

void Shop::onDestroy() { stopListeningToAds(); }

// ---------------------------------------------------------------- badges, element and coins

void Shop::makeBadges() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    GameObject* layout = essenceCountLayout.get();
    if (!profile || !layout || !badgeTemplate) return;
    auto* group = layout->getComponent<ui::ToggleGroup>();
    // The listeners hold a reference that is checked when they fire, rather than a bare this
    // pointer, because a toggle may report after the shop is gone.
    const eng::Ref<Shop> self(this);
    for (const auto& [element, amount] : profile->getEssence()) {
        GameObject* badge = eng::instantiate(badgeTemplate, layout);
        auto* toggle = badge ? badge->getComponent<ui::Toggle>() : nullptr;
        assert(toggle && "the badge template makes a toggle");
        if (!toggle) continue;
        if (ui::Text* t = textOf(badge)) t->setText(std::to_string(amount));
        eng::Transform* second = badge->transform().getChild(1);
        auto* image = second ? second->gameObject().getComponent<ui::Image>() : nullptr;
        if (icons && image) image->sprite = icons->getIconFrom(element);
        if (group) toggle->setGroup(group);
        const BiomeType e = element;
        toggle->onValueChanged.addListener([self, e](bool on) {
            // Changing the choice within a group also switches the old toggle off. Reacting to
            // that report could put the previous element back, so just the one switching on
            // counts.
            if (Shop* s = self.get(); s && on) s->switchElement(e);
        });
        essenceCounts.set(element, eng::Ref<ui::Toggle>(toggle));
    }
}

// The purchase handlers read selectedBiome when they are clicked, so setting it here is enough to
// redirect both offers. Prices are the same for all elements and need no update.
void Shop::switchElement(BiomeType element) {
    selectedBiome = element;
    const std::string name = enumName(element);
    if (ui::Text* t = singleEssenceLabel.get()) t->setText(fmt::format("1 {} Essence", name));
    if (ui::Text* t = bulkEssenceLabel.get()) t->setText(fmt::format("10 {} Essence", name));
    eng::log::info("Shop: {} essence chosen", name);
    if (icons) {
        for (const auto& ref : selectedEssenceIcons) {
            if (ui::Image* img = ref.get()) img->sprite = icons->getIconFrom(element);
        }
    }
    eng::FramePacer::get().requestRedraw();
}

void Shop::refreshCoins() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    // Without a profile the coins count as 0, which disables all three offers since their prices
    // are above zero. With 900 coins the single essence (120) and the random pack (800) can be
    // tapped, but the ten-essence offer (1000) cannot.
    const int coins = profile ? profile->getCoins() : 0;
    if (ui::Text* t = coinCountText.get()) t->setText(fmt::format("Coins: {}", coins));
    if (ui::Button* b = singleEssenceButton.get()) b->setInteractable(coins >= singleEssenceCost);
    if (ui::Button* b = tenEssenceButton.get()) b->setInteractable(coins >= tenEssenceCost);
    if (ui::Button* b = randomEssenceButton.get()) b->setInteractable(coins >= randomPackCost);
}

void Shop::updateBadges() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) return;
    // Walks the badges made at the start, not the profile's map, so an element the profile gains
    // afterwards has no badge to update.
    for (const auto& [element, toggle] : essenceCounts) {
        ui::Toggle* t = toggle.get();
        if (ui::Text* text = t ? textOf(&t->gameObject()) : nullptr) text->setText(std::to_string(profile->getEssence(element)));
    }
}

// ---------------------------------------------------------------- buying with coins

void Shop::OnBuySingleEssenceClicked() { buy(singleEssenceCost, 1, selectedBiome); }

void Shop::OnBuyBulkEssenceClicked() { buy(tenEssenceCost, 10, selectedBiome); }

void Shop::OnBuyRandomPackCoinClicked() { buy(randomPackCost, kPackSize, std::nullopt); }

// An empty element means a random draw for each piece. The order matters: payment and essence
// first, then the badges and coin line, and the celebration last, so the animation plays over
// amounts that are already right.
bool Shop::buy(int price, int count, std::optional<BiomeType> element) {
    MasterPlayerData* profile = MasterPlayerData::instance();
    bool paid = false;
    std::vector<BiomeType> given;
    if (profile) {
        // Coins and essence reach the save file in one write, so no crash can keep one without the other.
        auto batch = profile->saveBatch();
        // This result decides the purchase. The disabled buttons are just a display of the last
        // known coins, so the price is checked again here and no essence is given if it fails.
        paid = profile->subtractCoins(price);
        if (paid) given = giveEssence(*profile, count, element);
    }
    if (paid) {
        eng::log::info("Shop: {} essence bought for {} coins", given.size(), price);
        updateBadges();
    }
    // Runs after a refused purchase too, which brings the buttons back in line with the coins the
    // profile really has.
    refreshCoins();
    if (paid) celebrate(given);
    return paid;
}

// Does not open a save batch itself; both callers hold one around this call so that the pieces are
// saved together. A count of zero or less gives nothing.
std::vector<BiomeType> Shop::giveEssence(MasterPlayerData& profile, int count, std::optional<BiomeType> element) {
    std::vector<BiomeType> given;
    given.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // The draw is repeated for each piece, so a pack of ten can hold the same element several
        // times. The result keeps one entry per piece, and celebrate() counts the repeats.
        const BiomeType e = element ? *element : kElementBiomes[static_cast<size_t>(eng::random().range(0, 6))];
        profile.addEssence(e, 1);
        given.push_back(e);
    }
    return given;
}

// ---------------------------------------------------------------- the free pack

void Shop::OnBuyRandomPackAdClicked() {
    // Checked here as well as through the button state, so a click that arrives during the
    // cooldown does not start a video.
    if (!freePackAvailable()) return;
    eng::ads::RewardedVideoService& ads = eng::ads::service();
    if (!ads.isReady(placementId)) {
        eng::log::info("Shop: no video is ready for the free pack");
        return;
    }
    // Nothing is given at this point. The reward depends on the result reported later to
    // onAdFinished().
    ads.show(placementId);
}

void Shop::startListeningToAds() {
    // A token of 0 means not listening. The check lets start() and onEnable() both call this; a
    // second registration would hand out two packs for one video.
    if (adListener_ != 0) return;
    const eng::Ref<Shop> self(this);
    adListener_ = eng::ads::service().addListener({.onFinished = [self](const std::string& placement, eng::ads::ShowResult r) {
        if (Shop* s = self.get()) s->onAdFinished(placement, r);
    }});
}

void Shop::stopListeningToAds() {
    if (adListener_ == 0) return;
    // On shutdown the engine may already be gone, and its ad service with it. The token is cleared
    // either way, so the later call from onDestroy() does nothing.
    if (eng::Engine::exists()) eng::ads::service().removeListener(adListener_);
    adListener_ = 0;
}

void Shop::onAdFinished(const std::string& placement, eng::ads::ShowResult result) {
    // Results for other placements are not this shop's to reward. A failed or skipped video
    // returns before the time is stored, so the player can try again without waiting.
    if (placement != placementId) return;
    switch (result) {
        case eng::ads::ShowResult::Failed: eng::log::error("The ad failed to be shown."); return;
        case eng::ads::ShowResult::Skipped: eng::log::info("The ad was skipped before reaching the end."); return;
        case eng::ads::ShowResult::Finished: break;
    }
    eng::log::info("The ad was successfully shown.");
    std::vector<BiomeType> given;
    if (MasterPlayerData* profile = MasterPlayerData::instance()) {
        auto batch = profile->saveBatch();
        given = giveEssence(*profile, kPackSize, std::nullopt);
    }
    updateBadges();
    setFreePackTappable(false);
    // Stored after the essence is saved: a crash in between may give one pack more, never one less.
    lastRandPurchase_ = eng::utcNow();
    eng::prefs::setString(std::string(kLastRandPurchaseKey), fmt::format("{}", lastRandPurchase_));
    // If storing fails, the wait still holds for this session, because it is counted from the
    // member set above.
    if (!eng::prefs::save()) eng::log::warning("Shop: the time of the free pack could not be stored yet");
    startWaiting();
    celebrate(given);
}

void Shop::setFreePackText(std::string_view text) {
    ui::Text* t = textOf(randAdButton.get());
    // The same text is left alone, so that a tick which changes nothing does not cost a redraw.
    if (!t || t->text() == text) return;
    t->setText(text);
    eng::FramePacer::get().requestRedraw();
}

void Shop::setFreePackTappable(bool on) {
    GameObject* g = randAdButton.get();
    if (auto* b = g ? g->getComponent<ui::Button>() : nullptr) b->setInteractable(on);
}

void Shop::startWaiting() {
    setFreePackTappable(false);
    // Set before the first tick because that tick may clear it again when the cooldown is already
    // over. Ticking at once also shows the time left straight away instead of a second later.
    waiting_ = true;
    tickWaiting();
}

void Shop::update() {
    if (!waiting_) return;
    // The small allowance keeps a frame woken for nextTick_ from missing its tick when rounding
    // leaves the clock a hair short.
    if (eng::time().unscaledTimeAsDouble() + 1e-9 >= nextTick_) tickWaiting();
    // The countdown's next second is a change on screen at a known time: a resting window steps
    // and draws for it then.
    if (waiting_) {
        if (eng::FramePacer* pacer = eng::FramePacer::find()) pacer->wakeAt(nextTick_);
    }
}

void Shop::tickWaiting() {
    if (freePackAvailable()) {
        waiting_ = false;
        setFreePackTappable(true);
        setFreePackText("Advert");
        return;
    }
    // The time left is worked out afresh from the UTC clock, so late frames cannot make the
    // countdown drift. With 75.4 seconds gone, 524.6 remain and the button shows "8:44".
    setFreePackText(timeLeftText(randAdCooldownSeconds - (eng::utcNow() - lastRandPurchase_)));
    // The next tick is one second from now, not from the previous due time, so a long pause is
    // followed by a single tick rather than a burst.
    nextTick_ = eng::time().unscaledTimeAsDouble() + 1.0;
}

// ---------------------------------------------------------------- feedback

void Shop::celebrate(const std::vector<BiomeType>& essence) {
    if (purchaseSound) {
        if (MasterEffectsSound* fx = MasterEffectsSound::instance()) fx->PlayOneShot(purchaseSound);
    }
    // A pop still running is finished first: a punch ends on the scale it started from, so one
    // started mid-swing would leave the element that much bigger for good.
    auto pop = [](GameObject& g, float amount, float seconds) {
        eng::tween::kill(g, true);
        // Unscaled, so the feedback plays at normal speed even if game time is slowed or stopped.
        eng::tween::punchScale(g, {amount, amount, 0.f}, seconds, 6.f).setUnscaled();
    };
    if (ui::Text* coins = coinCountText.get()) pop(coins->gameObject(), 0.15f, 0.35f);
    // Pieces are added up per element, so a badge pops once however many it gained: four of one
    // element in a random pack show a single "+4".
    std::map<BiomeType, int> rose;
    for (BiomeType e : essence) ++rose[e];
    for (const auto& [element, amount] : rose) {
        const eng::Ref<ui::Toggle>* ref = essenceCounts.find(element);
        ui::Toggle* toggle = ref ? ref->get() : nullptr;
        // An element without a badge is skipped here, though the sound and the coin line have
        // already responded.
        if (!toggle) continue;
        GameObject& badge = toggle->gameObject();
        pop(badge, 0.25f, 0.4f);
        // "+N" rises from the badge and fades.
        GameObject& plus = eng::createObject("Gain", &badge);
        auto& rt = plus.addComponent<ui::RectTransform>();
        rt.setSizeDelta({160.f, 70.f});
        // The label is a child of the badge, so these positions are relative to it. It starts at
        // 40 and rises to 105 in 0.8 seconds.
        rt.setAnchoredPosition({0.f, 40.f});
        auto& t = plus.addComponent<ui::Text>();
        t.setText(fmt::format("+{}", amount));
        t.fontSize = 50;
        t.bold = true;
        t.color = eng::Color{0.22f, 0.62f, 0.16f, 1.f};
        auto& outline = plus.addComponent<ui::Shadow>();
        outline.effectColor = eng::Color{1.f, 1.f, 1.f, 0.8f};
        outline.effectDistance = {2.f, -3.f};
        // The label can disappear with its badge before the fade ends, so the callback checks a
        // reference instead of keeping a raw pointer.
        const eng::Ref<GameObject> plusRef(&plus);
        eng::tween::anchorPosY(rt, 105.f, 0.8f).setUnscaled();
        // The easing starts slowly: halfway through, a quarter of the fade is done, so the number
        // stays readable for most of its rise. Completion removes the object; otherwise invisible
        // labels would pile up on the badge.
        eng::tween::fade(t, 0.f, 0.8f).setUnscaled().setEase(eng::Ease::InQuad).onComplete([plusRef] {
            if (GameObject* g = plusRef.get()) eng::destroy(g);
        });
    }
}

}  // namespace tw
