// The play command's session options: record or replay the whole session's input, and let the
// autoplay bot play the matches.
#pragma once

#include <string>

namespace eng {
class Engine;
namespace apploop {
class FrameClock;
}
}  // namespace eng

namespace tw::app {

struct SessionOptions {
    std::string record;
    std::string replay;
    bool autoplay = false;
    bool any() const;
};

// Runs the game in its window until it is closed, recording or replaying as asked, its frames
// paced by pacer; the exit code.
int runSession(eng::Engine& e, const SessionOptions& o, eng::apploop::FrameClock& pacer);

}  // namespace tw::app
