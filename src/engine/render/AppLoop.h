// The application loop. In a window, frames follow the real clock (each frame's step is the real
// time since the last one), one display refresh apart: a FrameClock sleeps to the next one, and
// leaves the waiting to vsync only once the first frames have shown that vsync really waits (a
// software renderer says it has vsync and runs at a thousand frames a second). While the screen
// rests (nothing drawn, nothing due) the loop waits for input or the next due moment instead of
// stepping 60 times a second. Headless, every frame is exactly 1/60 s so runs repeat exactly.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace eng {

class Engine;

namespace apploop {

// Sleeps between a window's frames so they start one period apart.
class FrameClock {
public:
    // Frames of vsync looked at before trusting it.
    static constexpr int kProbeFrames = 12;

    FrameClock() = default;
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;
    ~FrameClock();

    // Waits until the next frame is due, period seconds after the last one was. shown: this frame
    // was just presented; vsync: by a renderer that says it waits for the display.
    void wait(double period, bool shown = false, bool vsync = false);
    // While the screen rests: waits for input (an SDL event, left queued for the next frame's
    // pump) for at most seconds more. The time waited is not counted as a frame's work.
    void rest(double seconds);
    // From now on writes each frame's work time (from the end of one wait to the start of the
    // next: the frame's update, drawing and presenting) as a line of the file; false with the
    // reason when it cannot be written.
    bool recordFrameStats(const std::string& path, std::string& error);
    // Whether vsync was seen to pace the frames (false until the probe is done).
    bool vsyncTrusted() const { return vsync_ == Vsync::Real; }
    bool vsyncRejected() const { return vsync_ == Vsync::Fake; }

private:
    using clock = std::chrono::steady_clock;
    enum class Vsync { Unknown, Real, Fake };
    clock::time_point next_{};
    clock::time_point lastShown_{};
    bool lastWasShown_ = false;
    Vsync vsync_ = Vsync::Unknown;
    double intervals_[kProbeFrames] = {};
    int probed_ = 0;
    std::FILE* stats_ = nullptr;
    clock::time_point woke_{};
};

// The length of a window frame: one refresh of the display, no shorter than the engine's target
// frame rate allows (a phone at 120 Hz does not need twice the frames), longer while hidden.
double framePeriod(Engine& e, int refreshRate);

// How long a window's loop may wait for input before stepping the engine again, measured from the
// start of the frame just run (frameStart): 0 unless the frame pacer drew nothing in it and
// nothing is due before then (see Engine::nextDue), and never so long that the next frame's step
// would be cut short by the clock's longest frame.
double restSeconds(Engine& e, std::chrono::steady_clock::time_point frameStart);
// Steps the engine from the real clock until it is asked to quit.
void runRealtime(Engine& e, FrameClock& pacer);
// Steps the engine for n frames of 1/60 s each, or until it is asked to quit; returns the frames run.
int runFixed(Engine& e, int frames);
// Frames that make up the given game-time seconds at 1/60 s (at least one).
int framesFor(double seconds);

}  // namespace apploop
}  // namespace eng
