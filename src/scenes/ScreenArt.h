// The pictures a screen draws in its first frames, decoded ahead while the cover comes down, so
// that its first frame does not decode them all at once.
#pragma once

#include <string>

namespace tw::scenes {

// Decodes the next pictures (about a millisecond's worth) the named screen will draw, and for a
// match its blocks' cell pictures; false once nothing is left for that screen.
bool prepareScreenArt(const std::string& screen);

}  // namespace tw::scenes
