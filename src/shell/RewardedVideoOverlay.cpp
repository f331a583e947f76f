/*
 * Builds the picture for the local video service in code and takes it down again. Set-up hands the
 * service an overlay before initialising it with the placements. Opening builds a canvas with a
 * VideoPlayback on its root, which asks the service for the seconds left on each update and
 * redraws the count from them. The skip button and Escape only tell the service to skip; the
 * canvas itself goes in close.
 */
#include "shell/RewardedVideoOverlay.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "shell/BackKey.h"
#include "shell/UiKit.h"

#include <cmath>
#include <memory>

namespace tw {

namespace {
using eng::GameObject;
namespace ui = eng::ui;

constexpr eng::Color kBlack{0.01f, 0.01f, 0.03f, 1.f};

// Keeps the overlay moving: the seconds left, the guide bobbing, the frame's light pulsing.
class VideoPlayback : public eng::Behaviour {
public:
    eng::Ref<ui::Text> secondsText;
    eng::Ref<GameObject> guide;
    eng::Ref<ui::Image> glow;
    // Starts at -1 so that the first update writes the text even when 0 seconds are left.
    int shown = -1;

    void update() override {
        eng::ads::LocalRewardedVideo* ads = eng::ads::LocalRewardedVideo::find();
        if (!ads) return;
        // Rounded up: 2.1 s left shows 3, and the ready text waits until no time at all is left.
        const int left = static_cast<int>(std::ceil(ads->secondsLeft()));
        if (ui::Text* t = secondsText.get(); t && left != shown) {
            shown = left;
            t->setText(left > 0 ? "Reward in " + std::to_string(left) : "Reward ready!");
        }
        const float t = eng::time().unscaledTime();
        if (GameObject* g = guide.get()) {
            const eng::Vector3 p = g->transform().localPosition();
            // Sets the height outright to between 36 and 84, around the 60 that open places the
            // guide at, so the bobbing cannot drift; one swing takes about 2.1 s.
            g->transform().setLocalPosition({p.x, 60.f + 24.f * std::sin(t * 3.f), p.z});
        }
        if (ui::Image* img = glow.get()) img->color.a = 0.75f + 0.25f * std::sin(t * 2.f);
    }
};
}  // namespace

const std::vector<std::string>& RewardedVideoOverlay::placements() {
    static const std::vector<std::string> ids = {"continuelevel", "randomessence"};
    return ids;
}

void RewardedVideoOverlay::install(const std::string& gameId, bool testMode) {
    eng::ads::LocalRewardedVideo& ads = eng::ads::LocalRewardedVideo::get();
    ads.setPresenter(std::make_unique<RewardedVideoOverlay>());
    ads.initialize(gameId, testMode, placements());
}

void RewardedVideoOverlay::open(eng::ads::LocalRewardedVideo&) {
    // root_ holds one canvas: opening twice without this would leave the earlier one on screen
    // with nothing here able to remove it.
    close();
    ui::EventSystem::get();
    ui::Canvas& canvas = uikit::canvas("RewardedVideo", kSortingOrder);
    GameObject& root = canvas.gameObject();
    eng::engine().dontDestroyOnLoad(root);
    root_ = &root;

    // The black screen takes every touch that the skip button leaves.
    uikit::image(root, "Screen", "", {0.5f, 0.5f}, {0.f, 0.f}, {4000.f, 4000.f}, kBlack);
    // The "video": the guide cheering inside a frame whose light pulses.
    ui::Image& glow = uikit::panel(root, "Frame", {0.5f, 0.5f}, {0.f, 60.f}, {900.f, 900.f}, uikit::PanelStyle::Frame);
    glow.raycastTarget = false;
    ui::Image& guide = uikit::portrait(root, "Guide", uikit::GuideEmotion::Happy, {0.5f, 0.5f}, {0.f, 60.f}, 760.f);
    guide.raycastTarget = false;
    uikit::text(root, "Title", "Tarnwick", 110, {0.5f, 1.f}, {0.f, -220.f}, {1000.f, 160.f}, uikit::kGold, true);
    uikit::text(root, "Line", "Watch the guide to the end for your reward", 48, {0.5f, 0.f}, {0.f, 430.f}, {980.f, 140.f},
                uikit::kCream);
    ui::Text& seconds = uikit::text(root, "Seconds", "", 64, {0.5f, 0.f}, {0.f, 290.f}, {800.f, 100.f}, uikit::kCream, true);
    // Looks the service up at the press instead of capturing it, so the button holds no pointer to
    // it.
    ui::Button& skip = uikit::button(root, "Skip", "Skip", uikit::ButtonStyle::Grey, {1.f, 1.f}, {-40.f, -60.f}, {240.f, 110.f}, [] {
        if (eng::ads::LocalRewardedVideo* ads = eng::ads::LocalRewardedVideo::find()) ads->skip();
    });
    // Escape skips, as the button does; the screen under the video does not see it.
    BackKey::pressing(root, skip);

    auto& play = root.addComponent<VideoPlayback>();
    play.secondsText = &seconds;
    play.guide = &guide.gameObject();
    play.glow = &glow;
}

void RewardedVideoOverlay::close() {
    if (GameObject* g = root_.get()) eng::destroy(g);
    // Cleared at once, so a second close finds nothing to destroy.
    root_ = {};
}

}  // namespace tw
