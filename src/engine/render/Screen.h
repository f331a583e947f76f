// The size of the game view in pixels: the headless frame, or the letterboxed area of the window
// (1080 x 1920 when nothing draws).
#pragma once

namespace eng::screen {

int width();
int height();

}  // namespace eng::screen
