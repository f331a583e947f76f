#include "blocks/HexPulseColor.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/SpriteTweens.h"

namespace tw {

void HexPulseColor::start() {
    auto* r = gameObject().getComponent<eng::SpriteRenderer>();
    if (!r) return;
    duration *= eng::random().range(0.5f, 1.f);
    const float wait = eng::random().value() * duration;
    // Down over half the pulse and back over the other half, for ever.
    pulse = eng::tween::fade(*r, fadeTo, duration * 0.5f)
                .setEase(eng::Ease::Linear)
                .setLoops(-1, eng::LoopType::Yoyo)
                .setDelay(wait);
}

}  // namespace tw
