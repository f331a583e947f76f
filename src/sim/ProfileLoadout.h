// The loadout of `tarnwick sim --loadout profile`: the skills switched on for the active paddle of
// the profile in the persistent folder, read as the game reads it at start-up, so a level designer
// can try a build saved by playing.
#pragma once

#include "core/DataTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

// What went wrong when there is no loadout: bad input (no save file there) or a file the game
// cannot read.
struct ProfileLoadoutError {
    bool badInput = false;
    std::string message;
};

// The active paddle's switched-on skills, in the order switched on; nothing, with the reason, when
// the folder holds no save file or one that cannot be read as a profile. Writes nothing but the
// copy the game keeps of a hand-edited file it had to correct.
std::optional<std::vector<PowerUps>> profileLoadout(ProfileLoadoutError& error);

}  // namespace tw::sim
