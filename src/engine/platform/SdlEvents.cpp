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
// One engine's listeners.
struct State {
    std::vector<Entry> listeners;
    SdlEvents::Token next = 1;
    int dispatching = 0;
};
State* state() {
    Engine* e = Engine::currentOrNull();
    return e ? &e->state<State>() : nullptr;
}
}  // namespace

SdlEvents::Token SdlEvents::addListener(Listener l) {
    State* s = state();
    TW_ASSERT(s);
    if (!s) return 0;
    s->listeners.push_back({s->next, std::move(l)});
    return s->next++;
}

void SdlEvents::removeListener(Token t) {
    State* st = state();
    if (!st || t == 0) return;
    auto& s = *st;
    for (auto& e : s.listeners) {
        if (e.token == t) e.token = 0;
    }
    if (s.dispatching == 0) {
        std::erase_if(s.listeners, [](const Entry& e) { return e.token == 0; });
    }
}

void SdlEvents::dispatch(const SDL_Event& e) {
    State* st = state();
    if (!st) return;
    Engine& eng = Engine::current();
    if (e.type == SDL_QUIT) eng.quit();
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
            eng.setApplicationPaused(true);
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
            eng.setApplicationPaused(false);
        }
    }
    // Index loop over the count at the start: listeners added now wait for the next event, and
    // removed ones are only marked until the outermost dispatch ends.
    auto& s = *st;
    ++s.dispatching;
    const size_t n = s.listeners.size();
    for (size_t i = 0; i < n; ++i) {
        if (s.listeners[i].token == 0) continue;
        Listener fn = s.listeners[i].fn;  // the list may grow (and move) inside the call
        fn(e);
    }
    if (--s.dispatching == 0) {
        std::erase_if(s.listeners, [](const Entry& x) { return x.token == 0; });
    }
}

void SdlEvents::pump() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !Engine::exists()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) dispatch(e);
}

}  // namespace eng
