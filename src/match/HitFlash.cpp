/*
 * Each enabling restarts the flash from its small, opaque state, then runs growth, fade and
 * switch-off side by side over the same duration.
 */
#include "match/HitFlash.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace tw {

namespace {
// The cast is unchecked, so the tween's target must be a SpriteRenderer.
eng::TweenValue getAlpha(eng::Object& o, int) { return static_cast<eng::SpriteRenderer&>(o).color.a; }
void setAlpha(eng::Object& o, int, const eng::TweenValue& v) { static_cast<eng::SpriteRenderer&>(o).color.a = v.asFloat(); }
}  // namespace

void HitFlash::onEnable() {
    eng::GameObject& g = gameObject();
    g.transform().setLocalScale({0.6f, 0.6f, 1.f});
    eng::tween::scale(g, 1.2f, seconds);
    if (eng::SpriteRenderer* s = sprite.get()) {
        // The previous fade ended at 0; without this a reused flash would stay invisible.
        s->color.a = 1.f;
        eng::TweenProperty p;
        p.target = s;
        p.get = getAlpha;
        p.set = setAlpha;
        eng::tween::make(p, 0.f, seconds);
    }
    // Switched off when done; the pool takes it back.
    invoke([this] { gameObject().setActive(false); }, seconds);
}

}  // namespace tw
