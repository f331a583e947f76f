// The game window opens where the player left it: its size, its place on the desktop and whether
// it was fullscreen are kept in the stored preferences when the game quits.
#pragma once

namespace eng {
struct WindowOptions;
class Window;
}  // namespace eng

namespace tw::app {

// Fills in the stored place, and the stored size unless the command line gave one (an engine
// must exist: the preferences are its). Values that make no window (garbled by hand) are said
// once and left at the defaults.
void restoreWindowPlace(eng::WindowOptions& o, bool sizeGiven);
// Stores the window's place for the next start.
void rememberWindowPlace(const eng::Window& w);

}  // namespace tw::app
