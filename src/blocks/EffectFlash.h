// A short-lived picture of an effect on its own object: it appears at a place, grows from one
// scale to another while it fades out, and removes itself when done. The fire burst, the water
// splash, the shadow's cloud, the stun's crackle.
#pragma once

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace eng {
class GameObject;
}

namespace tw::EffectFlash {

struct Look {
    eng::Sprite sprite;
    eng::Color color = eng::Color::white();
    // Uniform scales at the start and at the end, and the game seconds in between.
    float fromScale = 1.f;
    float toScale = 1.f;
    float seconds = 0.4f;
    // Order within the effects' drawing layer (higher is drawn over lower).
    int order = 0;
};

// Shows the look at a world position, turned by rotation degrees; null without a sprite.
eng::GameObject* show(const Look& look, eng::Vector3 at, float rotation = 0.f);

}  // namespace tw::EffectFlash
