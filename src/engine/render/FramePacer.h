// Keeps a still screen from being redrawn 60 times a second. In a window, with the OnChange mode,
// a frame is drawn only when something may look different: input (a finger or the mouse down, a
// key, the window shown, resized or uncovered), a running tween or routine, an explicit
// requestRedraw() or keepAwake(), and once a second regardless (that heartbeat catches a change
// nothing announced; the renderer shows it only when it differs from what is on screen).
// A tween counts while it advances, a routine when it starts or resumes (one that waits changes
// nothing), and drawing that moves with the clock (a crystal's glint) asks for the frame it
// changes in. Otherwise the last frame stays on screen and the loop sleeps. Continuous (the
// default) draws every frame, except while a still test (a paused match) says the screen rests:
// those frames are paced as OnChange. While the application is hidden or minimised nothing is
// drawn at all. Headless renderers always draw.
#pragma once

#include "engine/Engine.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace eng {

class FramePacer final : public EngineSystem {
public:
    enum class Mode { Continuous, OnChange };
    // Just before the renderer.
    static constexpr int kOrder = 990;
    // Longest a still screen goes without being drawn again.
    static constexpr double kHeartbeatSeconds = 1.0;

    FramePacer();
    ~FramePacer() override;
    int order() const override { return kOrder; }
    void render() override;
    // While the screen rests: the heartbeat, a wakeAt() or the end of a keepAwake(); now while
    // frames are drawn (the one after a drawn frame is stepped too) or the screen is not still.
    double nextDue() const override;

    // The current engine's pacer, added on first use; or null when none was added.
    static FramePacer& get();
    static FramePacer* find();
    // Whether the current engine's window should be drawn this frame (true without a pacer).
    static bool frameWanted();

    void setMode(Mode m);
    Mode mode() const { return mode_; }
    // Draws this frame and the next (so what changed is also drawn settled).
    void requestRedraw() { forcedFrames_ = 2; }
    // Draws every frame for the next seconds of real time (things animated in update()).
    void keepAwake(float seconds);
    // In Continuous mode, frames in which test() is true are paced as in OnChange (null: none).
    void setStillTest(std::function<bool()> test) { stillTest_ = std::move(test); }
    // Drawing that changes with the clock asks for a frame at that unscaled time (now: the next).
    void wakeAt(double unscaledTime) { wakeAt_ = std::min(wakeAt_, unscaledTime); }
    // The decision for this frame (valid after the pacer's render step).
    bool wantsFrame() const { return want_; }
    // Whether this frame is wanted only because the heartbeat came round.
    bool heartbeatOnly() const { return heartbeatOnly_; }

private:
    Mode mode_ = Mode::Continuous;
    int forcedFrames_ = 2;
    double awakeUntil_ = 0.0;
    double lastDrawn_ = -1e9;
    bool want_ = true;
    bool heartbeatOnly_ = false;
    bool still_ = false;
    int listener_ = 0;
    std::function<bool()> stillTest_;
    double wakeAt_ = std::numeric_limits<double>::infinity();
    uint64_t routineActivity_ = 0;
};

}  // namespace eng
