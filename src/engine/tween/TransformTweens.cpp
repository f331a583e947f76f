/*
 * Builds tweens on a GameObject's transform in two steps: a helper describes the property with its
 * target, get and set, then make or makePunch joins it to an end value or a punch. The accessors
 * capture nothing and work from the object and the arg they are passed. Whole and single-axis
 * moves share the position helpers through an axis mask kept in arg.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/GameObject.h"

namespace eng::tween {

namespace {
// The cast is unchecked, so o must be a GameObject, as the targets set below are.
Transform& tf(Object& o) { return static_cast<GameObject&>(o).transform(); }

// arg: which axes are written (bit 0 x, bit 1 y, bit 2 z).
Vector3 mix(Vector3 cur, const TweenValue& v, int axes) {
    // Axes outside the mask keep their current value: with axes 2, only y is taken from v.
    if (axes & 1) cur.x = v.v[0];
    if (axes & 2) cur.y = v.v[1];
    if (axes & 4) cur.z = v.v[2];
    return cur;
}

TweenProperty localPosition(GameObject& g, int axes) {
    TweenProperty p;
    p.target = Ref<Object>(g);
    p.arg = axes;
    p.components = 3;
    p.get = [](Object& o, int) { return TweenValue(tf(o).localPosition()); };
    // The position is read again at each write, so an x move and a y move can run together without
    // undoing each other.
    p.set = [](Object& o, int a, const TweenValue& v) { tf(o).setLocalPosition(mix(tf(o).localPosition(), v, a)); };
    return p;
}

TweenProperty worldPosition(GameObject& g, int axes) {
    TweenProperty p;
    p.target = Ref<Object>(g);
    p.arg = axes;
    p.components = 3;
    p.get = [](Object& o, int) { return TweenValue(tf(o).position()); };
    p.set = [](Object& o, int a, const TweenValue& v) { tf(o).setPosition(mix(tf(o).position(), v, a)); };
    return p;
}

TweenProperty localScale(GameObject& g) {
    TweenProperty p;
    p.target = Ref<Object>(g);
    p.components = 3;
    p.get = [](Object& o, int) { return TweenValue(tf(o).localScale()); };
    p.set = [](Object& o, int, const TweenValue& v) { tf(o).setLocalScale(v.asVector3()); };
    return p;
}

TweenProperty localRotation(GameObject& g) {
    TweenProperty p;
    p.target = Ref<Object>(g);
    p.components = 1;
    p.get = [](Object& o, int) { return TweenValue(tf(o).localRotation()); };
    p.set = [](Object& o, int, const TweenValue& v) { tf(o).setLocalRotation(v.asFloat()); };
    return p;
}
}  // namespace

Tween localMove(GameObject& g, Vector3 to, float d) { return make(localPosition(g, 7), to, d); }
// Mask 1 writes x alone, so the zeros for y and z never reach the transform.
Tween localMoveX(GameObject& g, float x, float d) { return make(localPosition(g, 1), Vector3{x, 0.f, 0.f}, d); }
Tween localMoveY(GameObject& g, float y, float d) { return make(localPosition(g, 2), Vector3{0.f, y, 0.f}, d); }
Tween move(GameObject& g, Vector3 to, float d) { return make(worldPosition(g, 7), to, d); }
Tween moveX(GameObject& g, float x, float d) { return make(worldPosition(g, 1), Vector3{x, 0.f, 0.f}, d); }
Tween moveY(GameObject& g, float y, float d) { return make(worldPosition(g, 2), Vector3{0.f, y, 0.f}, d); }
Tween scale(GameObject& g, Vector3 to, float d) { return make(localScale(g), to, d); }
// One number is spread over the three axes, since the scale property writes the whole vector.
Tween scale(GameObject& g, float to, float d) { return make(localScale(g), Vector3{to, to, to}, d); }
Tween rotate(GameObject& g, float degrees, float d) { return make(localRotation(g), degrees, d); }

Tween punchPosition(GameObject& g, Vector3 punch, float d, float vibrato, float elasticity) {
    // Mask 7 (1 + 2 + 4) writes all three axes, even those where punch is zero, so a move of the
    // same object at the same time competes with it.
    return makePunch(localPosition(g, 7), punch, d, vibrato, elasticity);
}
Tween punchScale(GameObject& g, Vector3 punch, float d, float vibrato, float elasticity) {
    return makePunch(localScale(g), punch, d, vibrato, elasticity);
}
Tween punchRotation(GameObject& g, float degrees, float d, float vibrato, float elasticity) {
    return makePunch(localRotation(g), degrees, d, vibrato, elasticity);
}

}  // namespace eng::tween
