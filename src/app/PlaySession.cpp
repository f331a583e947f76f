// The play command's window loop when a whole session's input is recorded or replayed (the
// end-to-end tests use it): from the first frame every touch and the length of every frame are
// kept, so a replay runs the same frames with the same touches, menus and matches alike, and
// ends in the same saved progress. The UTC clock is pinned for both, so timers that read it agree.
// With --autoplay the autoplay bot plays every match while a person (or a script) works the
// menus: how a winning session is recorded without a skilled player.
#include "app/PlaySession.h"

#include "app/Commands.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/render/AppLoop.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "match/GameManage.h"
#include "sim/AutoPlayer.h"

#include <chrono>
#include <cstdio>

namespace tw::app {

namespace {
// 2026-01-01 00:00:00 UTC.
constexpr double kPinnedUtc = 1767225600.0;

void attachBot() {
    GameManage* gm = GameManage::instance();
    if (gm && !gm->gameObject().getComponent<sim::AutoPlayer>()) gm->gameObject().addComponent<sim::AutoPlayer>();
}
}  // namespace

bool SessionOptions::any() const { return !record.empty() || !replay.empty() || autoplay; }

int runSession(eng::Engine& e, const SessionOptions& o, eng::apploop::FrameClock& pacer) {
    using clock = std::chrono::steady_clock;
    eng::Input& input = eng::Input::get();
    // Real time: large pictures are decoded on a worker thread instead of in a frame.
    eng::SpriteLibrary::instance().setDecodeInBackground(true);
    if (!o.record.empty() || !o.replay.empty()) e.time().setUtcOverride(kPinnedUtc);
    if (!o.replay.empty()) {
        eng::InputRecording recording;
        std::string error;
        if (!recording.load(o.replay, error)) {
            std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
            return fileExitCode(o.replay);
        }
        eng::log::info("session: replaying {} frames from {}", recording.frameDeltas.size(), o.replay);
        input.startReplay(std::move(recording));
    }
    if (!o.record.empty()) input.startRecording();

    auto last = clock::now();
    double measured = 1.0 / 60.0;
    bool announced = false;
    while (!e.quitRequested()) {
        const bool replaying = input.isReplaying();
        const double dt = replaying ? input.nextReplayDelta() : measured;
        e.step(dt);
        if (o.autoplay && !replaying) attachBot();
        if (!o.replay.empty() && !announced && input.replayFinished()) {
            announced = true;
            std::printf("session: replay finished\n");
            std::fflush(stdout);
        }
        // A replay keeps the recorded pace; live frames are paced as the game's own loop paces them.
        const eng::RenderSystem* rs = e.getSystem<eng::RenderSystem>();
        const eng::Window* w = rs ? rs->window() : nullptr;
        const bool shown = rs && rs->drewLastFrame();
        if (replaying) {
            pacer.wait(dt, shown);
        } else {
            pacer.wait(eng::apploop::framePeriod(e, w ? w->refreshRate() : 60), shown, w && w->vsync());
            // A recording keeps each frame's length, so a rest replays as the same long frame.
            if (const double rest = eng::apploop::restSeconds(e, last); rest > 0.0) pacer.rest(rest);
        }
        const auto now = clock::now();
        measured = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    if (!o.record.empty()) {
        const eng::InputRecording recording = input.stopRecording();
        if (!recording.save(o.record)) {
            std::fprintf(stderr, "tarnwick: could not write the session to %s\n", o.record.c_str());
            return 1;
        }
        std::fprintf(stderr, "tarnwick: session of %zu frames recorded in %s\n", recording.frameDeltas.size(), o.record.c_str());
    }
    return 0;
}

}  // namespace tw::app
