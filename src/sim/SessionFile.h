// A recorded session: what a match needs to be played again exactly (build, seed, level,
// loadout, the game view it was played in) followed by its input. A text file:
//   tarnwick-session 1
//   build tarnwick 0.1.0
//   seed 42
//   level Fire 3                      biome and level id (-1: a generated level)
//   loadout FireBallSpeedUp1 EarthQuake   skill names, none for an empty loadout
//   view 540 960                      the game view in pixels (touches are fractions of it)
//   tarnwick-input 1                  the input recording's own text from here on
//   ...
#pragma once

#include "core/DataTypes.h"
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
    int viewWidth = 540;
    int viewHeight = 960;
    eng::InputRecording input;

    // This program's build, as the header names it.
    static std::string thisBuild();

    std::string toText() const;
    // False, with the line and the problem in error, when the text is not a session.
    bool fromText(const std::string& text, std::string& error);
    bool save(const std::string& path) const;
    bool load(const std::string& path, std::string& error);
};

}  // namespace tw::sim
