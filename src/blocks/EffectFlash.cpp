/*
 * Builds a throwaway sprite object and hands it to two tweens and a timed destroy of equal length,
 * so no per-frame code is needed here.
 */
#include "blocks/EffectFlash.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "shell/DrawLayers.h"

namespace tw::EffectFlash {

eng::GameObject* show(const Look& look, eng::Vector3 at, float rotation) {
    if (!look.sprite) return nullptr;
    eng::GameObject& g = eng::createObject("Effect Flash");
    g.transform().setPosition(at);
    g.transform().setRotation(rotation);
    g.transform().setLocalScale({look.fromScale, look.fromScale, 1.f});
    auto& r = g.addComponent<eng::SpriteRenderer>(look.sprite, DrawLayers::Effects, look.order);
    r.color = look.color;
    // Both tweens die with the object, which goes when they end.
    eng::tween::scale(g, look.toScale, look.seconds).setEase(eng::Ease::OutQuad);
    // Opposite easing keeps the picture visible while it grows: halfway through, growth is 75%
    // done but the fade only 25%.
    eng::tween::fade(r, 0.f, look.seconds).setEase(eng::Ease::InQuad);
    eng::destroy(&g, look.seconds);
    return &g;
}

}  // namespace tw::EffectFlash
