// Where a dying block's element effect comes from: Earth, Fire, Water and Shadow blocks leave an
// object named "Death Effect" at their place (a falling chunk, a delayed blast, a spinning
// capture of the ball, the fog), made by spawn(). Biome and other blocks have none.
#pragma once

#include "core/DataTypes.h"

namespace eng {
class GameObject;
}

namespace tw {

class Hex;

namespace HexDeathEffects {

// True for the element types that leave an effect behind (Earth, Fire, Water, Shadow).
bool hasEffect(HexType type);
// Makes the block's effect at its world position, rotation and scale; null for a type without one.
// A Water effect whose ball cannot be caught ends at once (its object goes at the end of the frame).
eng::GameObject* spawn(Hex& block);

}  // namespace HexDeathEffects
}  // namespace tw
