/*
 * Builds tweens for UI elements by describing one property of a target: how to read it, how to
 * write it and how many numbers it has. Each shortcut fills such a description through prop() and
 * passes it to make() with the end value and duration. The getters and setters capture nothing and
 * receive the element as a plain Object, which as() casts back to its type.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::tween {

namespace {
// The cast is unchecked: T must be the type of the element that the same shortcut handed to
// prop().
template <class T>
T& as(Object& o) {
    return static_cast<T&>(o);
}

TweenProperty prop(Object& target, int components, int arg, TweenProperty::Getter get, TweenProperty::Setter set) {
    TweenProperty p;
    p.target = Ref<Object>(target);
    p.components = components;
    p.arg = arg;
    p.get = get;
    p.set = set;
    return p;
}
}  // namespace

Tween fade(ui::Graphic& g, float alpha, float d) {
    // Only the alpha is written, so the other colour channels can change meanwhile. color() below
    // writes all four and would compete with this fade.
    return make(prop(g, 1, 0, [](Object& o, int) { return TweenValue(as<ui::Graphic>(o).color.a); },
                     [](Object& o, int, const TweenValue& v) { as<ui::Graphic>(o).color.a = v.asFloat(); }),
                alpha, d);
}

Tween color(ui::Graphic& g, Color to, float d) {
    return make(prop(g, 4, 0, [](Object& o, int) { return TweenValue(as<ui::Graphic>(o).color); },
                     [](Object& o, int, const TweenValue& v) { as<ui::Graphic>(o).color = v.asColor(); }),
                to, d);
}

Tween fade(ui::CanvasGroup& g, float alpha, float d) {
    return make(prop(g, 1, 0, [](Object& o, int) { return TweenValue(as<ui::CanvasGroup>(o).alpha); },
                     [](Object& o, int, const TweenValue& v) { as<ui::CanvasGroup>(o).alpha = v.asFloat(); }),
                alpha, d);
}

namespace {
// arg: bit 0 x, bit 1 y.
TweenValue getAnchored(Object& o, int) { return TweenValue(as<ui::RectTransform>(o).anchoredPosition()); }
void setAnchored(Object& o, int axes, const TweenValue& v) {
    auto& r = as<ui::RectTransform>(o);
    // Starts from the current position, so an axis whose bit is clear keeps its value and an x and
    // a y tween can run side by side.
    Vector2 p = r.anchoredPosition();
    if (axes & 1) p.x = v.v[0];
    if (axes & 2) p.y = v.v[1];
    r.setAnchoredPosition(p);
}
}  // namespace

Tween anchorPos(ui::RectTransform& r, Vector2 to, float d) { return make(prop(r, 2, 3, getAnchored, setAnchored), to, d); }
Tween anchorPosX(ui::RectTransform& r, float x, float d) {
    // Two components although one axis moves, because setAnchored() reads y from v[1]. With arg 1,
    // bit 0 lets x through and the 0 given for y is ignored.
    return make(prop(r, 2, 1, getAnchored, setAnchored), Vector2{x, 0.f}, d);
}
Tween anchorPosY(ui::RectTransform& r, float y, float d) {
    return make(prop(r, 2, 2, getAnchored, setAnchored), Vector2{0.f, y}, d);
}

Tween size(ui::RectTransform& r, Vector2 to, float d) {
    return make(prop(r, 2, 0, [](Object& o, int) { return TweenValue(as<ui::RectTransform>(o).sizeDelta()); },
                     [](Object& o, int, const TweenValue& v) { as<ui::RectTransform>(o).setSizeDelta(v.asVector2()); }),
                to, d);
}

}  // namespace eng::tween
