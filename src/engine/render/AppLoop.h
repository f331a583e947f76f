// The application loop. In a window, frames follow the real clock (each frame's step is the real
// time since the last one); the window's vsync paces them, or a sleep to the target frame rate
// when there is none. Headless, every frame is exactly 1/60 s so runs repeat exactly.
#pragma once

namespace eng {

class Engine;

namespace apploop {

// Steps the engine from the real clock until it is asked to quit.
void runRealtime(Engine& e);
// Steps the engine for n frames of 1/60 s each, or until it is asked to quit; returns the frames run.
int runFixed(Engine& e, int frames);
// Frames that make up the given game-time seconds at 1/60 s (at least one).
int framesFor(double seconds);

}  // namespace apploop
}  // namespace eng
