// The full-screen "video" of the local rewarded-video service, in the game's look: a dark screen
// with the guide cheering, the seconds left and a skip button. It covers everything and takes
// every touch while it plays; it runs on real time, so it plays while the match is paused.
#pragma once

#include "engine/Object.h"
#include "engine/ads/LocalRewardedVideo.h"

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace tw {

class RewardedVideoOverlay final : public eng::ads::VideoPresenter {
public:
    // Above every screen's canvas and the guide's.
    static constexpr int kSortingOrder = 1000;

    void open(eng::ads::LocalRewardedVideo& service) override;
    void close() override;

    // Sets the local service up for the game's placements with this overlay (start-up).
    static void install(const std::string& gameId, bool testMode);
    // The game's rewarded-video placements.
    static const std::vector<std::string>& placements();

private:
    eng::Ref<eng::GameObject> root_;
};

}  // namespace tw
