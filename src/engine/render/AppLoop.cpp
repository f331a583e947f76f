#include "engine/render/AppLoop.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace eng::apploop {

namespace {
constexpr int kHiddenFrameRate = 20;
// Vsync that leaves frames shorter than this share of a refresh does not wait for the display.
constexpr double kRealVsyncShare = 0.7;
// Longest rest between two steps: under the clock's longest frame, so the step after it still
// advances every clock by the real time that passed, and what polls in update() is served at
// least this often.
constexpr double kLongestRest = 0.9 * Time::kMaximumDeltaTime;
}  // namespace

FrameClock::~FrameClock() {
    if (stats_) std::fclose(stats_);
}

bool FrameClock::recordFrameStats(const std::string& path, std::string& error) {
    if (stats_) std::fclose(stats_);
    stats_ = std::fopen(path.c_str(), "w");
    if (!stats_) {
        error = "cannot write " + path;
        return false;
    }
    std::fputs("# work-ms shown\n", stats_);
    woke_ = clock::now();
    return true;
}

void FrameClock::wait(double period, bool shown, bool vsync) {
    const bool shownWithVsync = shown && vsync;
    const auto now = clock::now();
    // Buffered by stdio: a line a frame costs no allocation and no system call.
    if (stats_) std::fprintf(stats_, "%.3f %d\n", std::chrono::duration<double, std::milli>(now - woke_).count(), shown ? 1 : 0);
    const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(std::max(period, 0.0)));
    if (shownWithVsync && vsync_ != Vsync::Fake) {
        if (vsync_ == Vsync::Unknown && lastWasShown_) {
            intervals_[probed_++] = std::chrono::duration<double>(now - lastShown_).count();
            if (probed_ == kProbeFrames) {
                std::sort(intervals_, intervals_ + kProbeFrames);
                const double median = intervals_[kProbeFrames / 2];
                vsync_ = median >= period * kRealVsyncShare ? Vsync::Real : Vsync::Fake;
                log::info("Vsync {}: shown frames {:.2f} ms apart", vsync_ == Vsync::Real ? "paces the frames" : "does not wait",
                          median * 1000.0);
            }
        }
        lastShown_ = now;
        lastWasShown_ = true;
        // The present already waited for the display (or is being tried out).
        if (vsync_ != Vsync::Fake) {
            next_ = now;
            woke_ = clock::now();
            return;
        }
    }
    lastWasShown_ = false;
    // Deadlines one period apart keep a steady cadence; one missed by more than a period starts over.
    if (next_ == clock::time_point{} || now - next_ > step) next_ = now;
    next_ += step;
    std::this_thread::sleep_until(next_);
    woke_ = clock::now();
}

void FrameClock::rest(double seconds) {
    if (seconds > 0.0) {
        // Whole milliseconds, rounded up: waking a hair early would only rest again.
        const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            SDL_WaitEventTimeout(nullptr, ms);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    }
    // The cadence starts over from the frame after the rest.
    next_ = {};
    lastWasShown_ = false;
    woke_ = clock::now();
}

double restSeconds(Engine& e, std::chrono::steady_clock::time_point frameStart) {
    const FramePacer* pacer = FramePacer::find();
    if (!pacer || pacer->wantsFrame()) return 0.0;
    // A large picture being decoded is drawn the frame it arrives.
    if (SpriteLibrary::instance().backgroundBusy()) return 0.0;
    const double now = e.time().unscaledTimeAsDouble();
    const double until = std::min(e.nextDue() - now, kLongestRest);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    return std::max(0.0, until - spent);
}

double framePeriod(Engine& e, int refreshRate) {
    int fps = refreshRate > 0 ? refreshRate : 60;
    if (e.time().targetFrameRate() > 0) fps = std::min(fps, e.time().targetFrameRate());
    // Hidden, the game only needs to notice when it is shown again.
    if (e.applicationPaused()) fps = std::min(fps, kHiddenFrameRate);
    return 1.0 / fps;
}

void runRealtime(Engine& e, FrameClock& pacer) {
    using clock = std::chrono::steady_clock;
    // Real time: large pictures are decoded on a worker thread instead of in a frame.
    SpriteLibrary::instance().setDecodeInBackground(true);
    auto last = clock::now();
    // The first frame's step is one target frame, not the time spent starting up.
    double delta = 1.0 / 60.0;
    while (!e.quitRequested()) {
        e.step(delta);
        const RenderSystem* rs = e.getSystem<RenderSystem>();
        const Window* w = rs ? rs->window() : nullptr;
        pacer.wait(framePeriod(e, w ? w->refreshRate() : 60), rs && rs->drewLastFrame(), w && w->vsync());
        if (const double rest = restSeconds(e, last); rest > 0.0) pacer.rest(rest);
        const auto now = clock::now();
        delta = std::chrono::duration<double>(now - last).count();
        last = now;
    }
}

int runFixed(Engine& e, int frames) {
    int n = 0;
    for (; n < frames && !e.quitRequested(); ++n) e.step(1.0 / 60.0);
    return n;
}

int framesFor(double seconds) {
    if (!(seconds > 0.0)) return 1;
    return std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
}

}  // namespace eng::apploop
