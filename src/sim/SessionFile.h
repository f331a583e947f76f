// A recorded session: what a match needs to be played again exactly (build, seed, level,
// loadout, the game view it was played in) followed by its input. A text file:
//   tarnwick-session 1
//   build tarnwick 0.1.0
//   seed 42
//   level Fire 3                      biome and level id (-1: a generated level)
//   loadout FireBallSpeedUp1 EarthQuake   skill names, none for an empty loadout
//   window 540 960                    the window in points
//   view 540 960 0 0 1 1              the game view in pixels, then its place in the window as
//                                     fractions (x y width height, origin bottom-left)
//   tarnwick-input 1                  the input recording's own text from here on
//   ...
#pragma once

#include "core/DataTypes.h"
#include "engine/Math.h"
#include "engine/input/InputRecording.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {

struct SessionFile {
    std::string build;
    uint32_t seed = 1;
    BiomeType biome = BiomeType::Fire;
    int levelId = 1;
    std::vector<PowerUps> loadout;
    eng::Vector2 windowPoints{540.f, 960.f};
    int viewWidth = 540;
    int viewHeight = 960;
    // The game view inside the window, as fractions of the window (origin bottom-left).
    eng::Vector2 viewOrigin{0.f, 0.f};
    eng::Vector2 viewSize{1.f, 1.f};
    eng::InputRecording input;

    // This program's build, as the header names it.
    static std::string thisBuild();

    std::string toText() const;
    // False, with the line and the problem in error, when the text is not a session.
    bool fromText(const std::string& text, std::string& error);
    bool save(const std::string& path) const;
    bool load(const std::string& path, std::string& error);

    // The recorded pointer positions moved from window fractions to fractions of a game view
    // placed at (origin, size) in another window (origin 0 and size 1: the game view itself).
    eng::InputRecording inputFor(eng::Vector2 origin, eng::Vector2 size) const;
};

}  // namespace tw::sim
