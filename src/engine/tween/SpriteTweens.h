// Tween shortcuts on a sprite renderer's colour: alpha fades and colour changes. Each is linked to
// the renderer and dies with it.
#pragma once

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class SpriteRenderer;
}

namespace eng::tween {

// The renderer's alpha to a value (the colour's channels stay).
Tween fade(SpriteRenderer& r, float alpha, float duration);
// The renderer's whole colour, alpha included, to a value.
Tween color(SpriteRenderer& r, Color to, float duration);

}  // namespace eng::tween
