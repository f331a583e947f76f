// The rewarded-video service the game is written against: initialise it once, ask whether a
// placement has a video ready, show one, and hear how it ended (failed, skipped or finished).
// Callbacks arrive on the main thread between frames, never from inside show().
//
//   auto& ads = eng::ads::service();
//   ads.initialize("game-id", /*testMode*/ true, {"continue"});
//   auto token = ads.addListener({.onFinished = [](const std::string& p, eng::ads::ShowResult r) { ... }});
//   if (ads.isReady("continue")) ads.show("continue");
//   ads.removeListener(token);   // before the listener's owner goes away
#pragma once

#include "engine/Event.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ads {

enum class ShowResult { Failed, Skipped, Finished };

// Name of a result for logs ("failed", "skipped", "finished").
const char* resultName(ShowResult r);

// What a listener wants to hear; unset callbacks are not called.
struct Listener {
    std::function<void(const std::string& placementId)> onReady;
    std::function<void(const std::string& message)> onError;
    std::function<void(const std::string& placementId)> onStarted;
    std::function<void(const std::string& placementId, ShowResult result)> onFinished;
};

using ListenerToken = uint64_t;

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    // Sets the service up for the given placements; later calls are ignored.
    virtual void initialize(const std::string& gameId, bool testMode, std::vector<std::string> placements) = 0;
    virtual bool isInitialized() const = 0;
    // True when show(placementId) would play a video now.
    virtual bool isReady(std::string_view placementId) const = 0;
    // Plays a video for the placement; its end reaches every listener's onFinished. A placement
    // that is not ready ends as Failed.
    virtual void show(std::string_view placementId) = 0;
    // True while a video covers the screen.
    virtual bool isShowing() const = 0;

    virtual ListenerToken addListener(Listener listener) = 0;
    // Unknown tokens are ignored; a listener removed while callbacks run is not called again.
    virtual void removeListener(ListenerToken token) = 0;
};

// The current engine's service: the local one, added to the engine on first use.
RewardedVideoService& service();

}  // namespace eng::ads
