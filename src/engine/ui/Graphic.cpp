/*
 * Maps element rectangles to the screen and animates the tint multiplied into a graphic's colour.
 * A fade is a tween on tint_, and drawnColor uses whatever value it has reached.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng::ui {

ScreenBox screenBox(const Affine2& m, Rect r) {
    ScreenBox b;
    const Vector3 c = m.apply(Vector3{r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.f});
    b.center = {c.x, c.y};
    // The lengths of the matrix's axes give the scale without the rotation: a = 0, b = 2 is a
    // quarter turn at double width, so sx is 2 and rotation 90.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    b.size = {r.width * sx, r.height * sy};
    b.rotation = std::atan2(m.b, m.a) * mathf::Rad2Deg;
    return b;
}

void Graphic::awake() {
    if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() {
    if (auto* rt = gameObject().getComponent<RectTransform>()) return *rt;
    return gameObject().addComponent<RectTransform>();
}

Color Graphic::drawnColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= groupAlpha;
    return c;
}

bool Graphic::hitTest(Vector2 screen) { return rectTransform().containsScreenPoint(screen); }

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Stops the previous fade first, or it would keep writing tint_ over the new one.
    fade_.kill();
    // All four components are tweened, so aiming at the current alpha is what holds it still.
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0.f) {
        tint_ = target;
        return;
    }
    TweenProperty p;
    p.target = Ref<Object>(*this);
    p.components = 4;
    p.get = [](Object& o, int) { return TweenValue(static_cast<Graphic&>(o).tint_); };
    p.set = [](Object& o, int, const TweenValue& v) { static_cast<Graphic&>(o).tint_ = v.asColor(); };
    fade_ = tween::make(std::move(p), target, duration).setEase(Ease::Linear).setUnscaled(ignoreTimeScale);
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    crossFadeColor(tint_.withAlpha(alpha), duration, ignoreTimeScale, true);
}

}  // namespace eng::ui
