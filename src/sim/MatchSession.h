// One match of the real game outside the screen flow: a fresh engine, the Game screen built by
// its own builder for the requested level and loadout, and one driver of the input: the autoplay
// bot, a recorded session played back, or a person at a window (optionally recorded). Headless
// sessions draw nothing and step fixed frames; the same seed gives the same match.
//
//   SimResult r = MatchSession::runBot({.biome = BiomeType::Fire, .levelId = 3, .seed = 7});
//   std::puts(r.toJsonLine().c_str());
#pragma once

#include "engine/Engine.h"
#include "engine/input/InputRecording.h"
#include "engine/render/Window.h"
#include "sim/SessionFile.h"
#include "sim/SimResult.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tw {
class GameManage;
}

namespace tw::sim {

class AutoPlayer;

class MatchSession {
public:
    enum class Driver { Bot, Replay, Person };

    struct Setup {
        SimRequest request;
        Driver driver = Driver::Bot;
        // Driver::Replay: the input to play, its positions fractions of the game view.
        eng::InputRecording replay;
        // The game view in pixels (headless) and the touch screen in points.
        int viewWidth = 540;
        int viewHeight = 960;
        // Opens this window instead of drawing nothing.
        std::optional<eng::WindowOptions> window;
        // Records every pointer event from the first frame on.
        bool record = false;
        // The engine's cache store: one shared by every match of a command loads the art once.
        std::shared_ptr<eng::ContextStore> caches;
    };

    // Builds the match; null with a reason when the level cannot be played.
    static std::unique_ptr<MatchSession> open(Setup setup, std::string& error);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // A whole bot match, headless, to its end or its time limit; nothing, with the reason, when
    // the match cannot be built. Matches run one after another may share a cache store.
    static std::optional<SimResult> runBot(const SimRequest& request, std::string& error,
                                           std::shared_ptr<eng::ContextStore> caches = nullptr);
    // A recorded session played back, headless as fast as it goes or in a window at the recorded
    // pace, to the frame its match ended; when the input runs out first, the match as it stands
    // then, as a "timeout".
    static std::optional<SimResult> runReplay(const SessionFile& session, bool windowed, std::string& error);
    // A person plays the session's level in a window while every touch is recorded. When the
    // match ends (or the window is closed first) the recording is written to path and onEnd gets
    // the result; the window stays until it is closed.
    static bool runRecorded(const SessionFile& header, const eng::WindowOptions& window, const std::string& path,
                            const std::function<void(const SimResult&)>& onEnd, std::string& error);

    eng::Engine& engine() { return *engine_; }
    GameManage* match() const;
    AutoPlayer* bot() const;

    // One frame of dt real seconds.
    void step(double dt);
    // Sleeps what is left of a frame that should last dt real seconds (window sessions).
    void pace(std::chrono::steady_clock::time_point frameStart, double dt) const;
    // "won" or "lost" once the match has ended, "timeout" past the time limit, else empty.
    std::string outcome() const;
    // The match's figures now, with the given result.
    SimResult result(std::string result) const;
    int64_t frames() const { return frames_; }

    static SimRequest requestOf(const SessionFile& session);

    // The UTC time a seed pins the engine's clock to: its milliseconds are the seed modulo 1000,
    // the whole seconds the rest, so the pool's reseed starts each seed's random draws.
    static double utcForSeed(uint32_t seed);

private:
    MatchSession() = default;

    Setup setup_;
    std::unique_ptr<eng::Engine> engine_;
    int64_t frames_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace tw::sim
