// What a tween animates: a value of up to four floats (a float, a 2D or 3D vector, a colour) and
// the property it is read from and written to. Properties on scene objects go through plain
// function pointers and a handle to the object, so they cost no allocation and die with it.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>

namespace eng {

struct TweenValue {
    float v[4] = {0.f, 0.f, 0.f, 0.f};

    TweenValue() = default;
    TweenValue(float f) { v[0] = f; }                                   // NOLINT(google-explicit-constructor)
    TweenValue(Vector2 p) { v[0] = p.x; v[1] = p.y; }                   // NOLINT(google-explicit-constructor)
    TweenValue(Vector3 p) { v[0] = p.x; v[1] = p.y; v[2] = p.z; }       // NOLINT(google-explicit-constructor)
    TweenValue(Color c) { v[0] = c.r; v[1] = c.g; v[2] = c.b; v[3] = c.a; }  // NOLINT(google-explicit-constructor)

    float asFloat() const { return v[0]; }
    Vector2 asVector2() const { return {v[0], v[1]}; }
    Vector3 asVector3() const { return {v[0], v[1], v[2]}; }
    Color asColor() const { return {v[0], v[1], v[2], v[3]}; }
};

// Where a tween's value lives. Either a target object with a getter and setter (arg is free for
// the property: an axis, a flag), or free-form functions (which may allocate).
struct TweenProperty {
    using Getter = TweenValue (*)(Object& target, int arg);
    using Setter = void (*)(Object& target, int arg, const TweenValue& value);

    Ref<Object> target;
    Getter get = nullptr;
    Setter set = nullptr;
    int arg = 0;
    std::function<TweenValue()> getFn;
    std::function<void(const TweenValue&)> setFn;
    // Number of floats that take part (1 float, 2 Vector2, 3 Vector3, 4 Color).
    int components = 1;
};

}  // namespace eng
