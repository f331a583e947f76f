// Tween shortcuts on an object's transform: moves, scale, rotation and punches. Each is linked to
// the object and dies with it. Rotations are degrees about the view axis.
#pragma once

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class GameObject;
}

namespace eng::tween {

// Local position to a point (relative to the parent).
Tween localMove(GameObject& g, Vector3 to, float duration);
Tween localMoveX(GameObject& g, float x, float duration);
Tween localMoveY(GameObject& g, float y, float duration);
// World position to a point.
Tween move(GameObject& g, Vector3 to, float duration);
Tween moveX(GameObject& g, float x, float duration);
Tween moveY(GameObject& g, float y, float duration);
// Local scale to a value (a float scales x, y and z alike).
Tween scale(GameObject& g, Vector3 to, float duration);
Tween scale(GameObject& g, float to, float duration);
// Local rotation to an angle.
Tween rotate(GameObject& g, float degrees, float duration);
// Punches of the local position, scale and rotation: out along punch and back to the start.
Tween punchPosition(GameObject& g, Vector3 punch, float duration, float vibrato = 10.f, float elasticity = 1.f);
Tween punchScale(GameObject& g, Vector3 punch, float duration, float vibrato = 10.f, float elasticity = 1.f);
Tween punchRotation(GameObject& g, float degrees, float duration, float vibrato = 10.f, float elasticity = 1.f);

}  // namespace eng::tween
