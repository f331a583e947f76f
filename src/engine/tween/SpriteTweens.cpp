/*
 * Describes a sprite renderer's alpha or whole colour as a tween property and hands it to make.
 */
#include "engine/tween/SpriteTweens.h"

#include "engine/render/SpriteRenderer.h"

namespace eng::tween {

namespace {
// The cast is unchecked, so o must be a SpriteRenderer; both makers below set their target from
// one.
SpriteRenderer& sr(Object& o) { return static_cast<SpriteRenderer&>(o); }
}  // namespace

Tween fade(SpriteRenderer& r, float alpha, float duration) {
    TweenProperty p;
    p.target = Ref<Object>(r);
    p.components = 1;
    p.get = [](Object& o, int) { return TweenValue(sr(o).color.a); };
    // Writes alpha alone, so the other channels can change during a fade.
    p.set = [](Object& o, int, const TweenValue& v) { sr(o).color.a = v.asFloat(); };
    return make(std::move(p), alpha, duration);
}

Tween color(SpriteRenderer& r, Color to, float duration) {
    TweenProperty p;
    p.target = Ref<Object>(r);
    p.components = 4;
    p.get = [](Object& o, int) { return TweenValue(sr(o).color); };
    p.set = [](Object& o, int, const TweenValue& v) { sr(o).color = v.asColor(); };
    return make(std::move(p), to, duration);
}

}  // namespace eng::tween
