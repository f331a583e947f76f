#include "engine/render/AppLoop.h"

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace eng::apploop {

namespace {
constexpr int kHiddenFrameRate = 20;
}  // namespace

void runRealtime(Engine& e) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    // The first frame's step is one target frame, not the time spent starting up.
    double delta = 1.0 / 60.0;
    while (!e.quitRequested()) {
        const auto frameStart = clock::now();
        e.step(delta);
        RenderSystem* rs = e.getSystem<RenderSystem>();
        // Vsync paces only frames that were shown; a hidden or still window sleeps instead.
        const bool paced = rs && rs->window() && rs->window()->vsync() && rs->drewLastFrame();
        if (!paced) {
            int fps = e.time().targetFrameRate() > 0 ? e.time().targetFrameRate() : 60;
            // Hidden, the game only needs to notice when it is shown again.
            if (e.applicationPaused()) fps = std::min(fps, kHiddenFrameRate);
            const auto budget = std::chrono::duration<double>(1.0 / fps);
            const auto spent = clock::now() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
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
