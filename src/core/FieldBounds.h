// The playfield's edges in world units, as the Game screen builds its walls: the inner faces of the
// side walls and of the top wall, and the death line below the paddle where balls and drops are
// lost. Blocks stand between the walls and below the top; balls in play stay inside them too.
#pragma once

namespace tw::FieldBounds {

inline constexpr float kWallInnerX = 6.1f;
inline constexpr float kTopInnerY = 10.8f;
inline constexpr float kDeathLineY = -10.3f;

}  // namespace tw::FieldBounds
