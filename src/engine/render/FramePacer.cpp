/*
 * Decides once per engine step whether the picture is drawn. An SDL listener and setMode() force
 * frames; render() weighs those, the awake and wake times, input, tweens and routines, and leaves
 * the verdict in want_. frameWanted() then reads it for whoever draws, so render() has to run
 * first in a step. nextDue() turns the same state into the time the loop must step again.
 */
#include "engine/render/FramePacer.h"

#include "engine/input/Input.h"
#include "engine/platform/SdlEvents.h"
#include "engine/tween/TweenSystem.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

FramePacer::FramePacer() {
    // Events that change the picture without touching the game: the window system may have
    // thrown our pixels away, and a key or a wheel may drive a widget.
    listener_ = SdlEvents::addListener([this](const SDL_Event& e) {
        switch (e.type) {
            case SDL_WINDOWEVENT:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_MOUSEWHEEL:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
                requestRedraw();
                break;
            default:
                break;
        }
    });
}

FramePacer::~FramePacer() {
    if (listener_) SdlEvents::removeListener(listener_);
}

FramePacer& FramePacer::get() {
    Engine& e = Engine::current();
    if (auto* p = e.getSystem<FramePacer>()) return *p;
    return e.addSystem<FramePacer>();
}

FramePacer* FramePacer::find() { return Engine::exists() ? Engine::current().getSystem<FramePacer>() : nullptr; }

bool FramePacer::frameWanted() {
    if (!Engine::exists()) return true;
    if (Engine::current().applicationPaused()) return false;
    FramePacer* p = find();
    return !p || p->want_;
}

void FramePacer::setMode(Mode m) {
    mode_ = m;
    requestRedraw();
}

void FramePacer::keepAwake(float seconds) {
    if (!Engine::exists()) return;
    // The later deadline wins, so a short request cannot cut a longer one: with 12.0 set, half a
    // second asked at 11.0 leaves 12.0.
    awakeUntil_ = std::max(awakeUntil_, Engine::current().time().unscaledTimeAsDouble() + seconds);
}

double FramePacer::nextDue() const {
    const Engine& e = Engine::current();
    const double now = e.time().unscaledTimeAsDouble();
    if (want_ || forcedFrames_ > 0 || now < awakeUntil_) return now;
    // Hidden, nothing is drawn until the window is shown again (an event).
    if (e.applicationPaused()) return kNeverDue;
    if (!still_) return now;
    // Last drawn at 10.0 with a wake at 10.4, this gives 10.4; with no wake set, infinity loses
    // and it gives 11.0.
    return std::min(wakeAt_, lastDrawn_ + kHeartbeatSeconds);
}

void FramePacer::render() {
    Engine& e = Engine::current();
    const double now = e.time().unscaledTimeAsDouble();
    const bool still = mode_ == Mode::OnChange || (stillTest_ && stillTest_());
    still_ = still;
    bool want = !still || forcedFrames_ > 0 || now < awakeUntil_ || now >= wakeAt_;
    if (!want) {
        const Input* input = Input::find();
        const TweenSystem* tweens = TweenSystem::find();
        want = (input && input->activeThisFrame()) || (tweens && tweens->movedLastFrame() > 0) ||
               e.routines().activity() != routineActivity_;
    }
    // Taken on every pass, even when a frame was wanted anyway, or old activity would ask for one
    // more frame later.
    routineActivity_ = e.routines().activity();
    const bool heartbeat = !want && now - lastDrawn_ >= kHeartbeatSeconds;
    // Counted down after the decision, so the 2 of requestRedraw() covers this pass and the next.
    if (forcedFrames_ > 0) --forcedFrames_;
    want_ = (want || heartbeat) && !e.applicationPaused();
    heartbeatOnly_ = want_ && heartbeat;
    if (want_) {
        lastDrawn_ = now;
        // The frame drawn now asks again for what it shows moving.
        wakeAt_ = std::numeric_limits<double>::infinity();
    }
}

}  // namespace eng
