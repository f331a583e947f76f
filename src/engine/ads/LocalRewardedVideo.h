// The rewarded-video service of this build: no network, no third party. A "video" is a
// full-screen overlay that counts down a few real seconds (so it plays while the game is paused)
// with a skip button; running out the countdown is Finished, the skip button is Skipped. Each
// placement loads for a moment after set-up and after each show, then reports ready.
//
// For tests and unattended runs the outcome can be forced: every show then ends at the next
// frame as finished, skipped or failed, or nothing is ever ready. The environment variable
// TARNWICK_REWARDED_VIDEO (play, finish, skip, fail, never) sets it for a whole run.
#pragma once

#include "engine/Engine.h"
#include "engine/ads/RewardedVideo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng::ads {

enum class Outcome {
    Play,          // the overlay plays; finished at the end of the countdown, skipped by the button
    AlwaysFinish,  // every show ends at the next frame as Finished
    AlwaysSkip,    // ... as Skipped
    AlwaysFail,    // ... as Failed
    NeverReady,    // no placement is ever ready
};

// "play", "finish", "skip", "fail", "never"; nothing for other text.
std::optional<Outcome> outcomeFromName(std::string_view name);

class LocalRewardedVideo;

// Draws the video and its skip button while one plays; the service opens it when a video starts
// and closes it when the video ends.
class VideoPresenter {
public:
    virtual ~VideoPresenter() = default;
    virtual void open(LocalRewardedVideo& service) = 0;
    virtual void close() = 0;
};

class LocalRewardedVideo final : public EngineSystem, public RewardedVideoService {
public:
    // After the input (so a skip tap is seen this frame), before the game's behaviours.
    static constexpr int kOrder = -45;
    int order() const override { return kOrder; }
    void beginFrame() override;

    LocalRewardedVideo();
    ~LocalRewardedVideo() override;

    // The current engine's service, added on first use; find() gives null when there is none.
    static LocalRewardedVideo& get();
    static LocalRewardedVideo* find();

    // Real seconds a placement takes to become ready after set-up and after each show.
    double loadSeconds = 0.5;
    // Real seconds a video plays before it counts as watched.
    double videoSeconds = 5.0;

    void setOutcome(Outcome o) { outcome_ = o; }
    Outcome outcome() const { return outcome_; }
    // The overlay (the UI one is set by the game's start-up); without one a video still counts
    // down, and skip() ends it.
    void setPresenter(std::unique_ptr<VideoPresenter> presenter);

    // ---- While a video plays
    const std::string& showingPlacement() const { return showing_; }
    // Real seconds left of the video playing now (0 when none plays).
    double secondsLeft() const;
    // Ends the video playing now as Skipped (the overlay's skip button).
    void skip();

    // ---- RewardedVideoService
    void initialize(const std::string& gameId, bool testMode, std::vector<std::string> placements) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(std::string_view placementId) const override;
    void show(std::string_view placementId) override;
    bool isShowing() const override { return !showing_.empty(); }
    ListenerToken addListener(Listener listener) override;
    void removeListener(ListenerToken token) override;
    // Listeners added and not removed (a screen must not leave one behind).
    size_t listenerCount() const;

private:
    struct Placement {
        std::string id;
        double readyAt = 0.0;
        bool announced = false;
    };
    struct Pending {
        enum class Kind { Ready, Error, Started, Finished } kind;
        std::string text;
        ShowResult result = ShowResult::Failed;
    };

    double now() const;
    Placement* placement(std::string_view id);
    const Placement* placement(std::string_view id) const;
    void finish(ShowResult r);
    void reload(std::string_view id);
    void deliver(const Pending& p);

    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    Outcome outcome_ = Outcome::Play;
    std::vector<Placement> placements_;
    std::string showing_;
    double showStartedAt_ = 0.0;
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;
    std::vector<std::pair<ListenerToken, std::shared_ptr<const Listener>>> listeners_;
    bool inCallbacks_ = false;
    ListenerToken nextToken_ = 1;
    std::unique_ptr<VideoPresenter> presenter_;
};

}  // namespace eng::ads
