// The one place that pulls events from SDL. Systems that need raw events (the window, touch and
// mouse input, the UI) register a listener with the current engine; the pump runs once per frame
// before anything else and hands each event to that engine's listeners. Quitting and the window
// being hidden or shown are turned into engine calls here.
#pragma once

#include <functional>

union SDL_Event;

namespace eng {

class SdlEvents {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    using Token = int;

    // Adds a listener for every event of the current engine; returns a token for removeListener.
    static Token addListener(Listener l);
    static void removeListener(Token t);
    // Polls every pending SDL event and hands it to the listeners (no-op before SDL video init or
    // without an engine).
    static void pump();
    // Hands one event to the listeners as if SDL had produced it (tests, replays).
    static void dispatch(const SDL_Event& e);
};

}  // namespace eng
