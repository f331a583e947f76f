#include "engine/platform/SdlEvents.h"

#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace eng {
namespace {
struct Entry {
    SdlEvents::Token token;
    SdlEvents::Listener fn;
};
struct State {
    std::vector<Entry> listeners;
    SdlEvents::Token next = 1;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

SdlEvents::Token SdlEvents::addListener(Listener l) {
    auto& s = state();
    s.listeners.push_back({s.next, std::move(l)});
    return s.next++;
}

void SdlEvents::removeListener(Token t) {
    auto& l = state().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Entry& e) { return e.token == t; }), l.end());
}

void SdlEvents::dispatch(const SDL_Event& e) {
    if (Engine::exists()) {
        Engine& eng = Engine::current();
        if (e.type == SDL_QUIT) eng.quit();
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                eng.setApplicationPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                eng.setApplicationPaused(false);
            }
        }
    }
    // Copy the list: a listener may add or remove listeners.
    auto listeners = state().listeners;
    for (auto& l : listeners) l.fn(e);
}

void SdlEvents::pump() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) dispatch(e);
}

}  // namespace eng
