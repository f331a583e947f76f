// The ball's hit effect: a short flash that grows and fades where the ball touched something,
// then switches itself off so the object pool can hand it out again.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace eng {
class SpriteRenderer;
}

namespace tw {

class HitFlash : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> sprite;
    float seconds = 0.15f;

    void onEnable() override;
};

}  // namespace tw
