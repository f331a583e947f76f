// The pictures a screen draws in its first frames, decoded ahead while the cover comes down, so
// that its first frame does not decode them all at once; then the glyphs of the text sizes open.
#pragma once

#include <string>

namespace tw::scenes {

// Decodes the next pictures (about a millisecond's worth) the named screen will draw, and for a
// match its blocks' cell pictures, then glyphs of the open fonts; false once nothing is left.
bool prepareScreenArt(const std::string& screen);

}  // namespace tw::scenes
