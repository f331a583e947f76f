// Small value types shared by every layer: 2D/3D vectors of 32-bit floats, colours, and the float
// helpers the game's rules use (clamp, lerp, approximate equality, move towards).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

// A plain value: the operators return new vectors, and only the compound assignments change the
// one they are called on.
struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Divides without a zero test; a zero s yields infinities or NaN, so the caller has to rule it
    // out.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each component. Results of different calculations can miss by a rounding
    // error; compare those with a tolerance.
    constexpr bool operator==(const Vector2&) const = default;

    // Length of the vector.
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Squared length; cheaper when only comparing.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction, or zero for a (near) zero vector.
    Vector2 normalized() const {
        // {3, 4} has length 5 and becomes {0.6, 0.8}. At a length of 0.00001 or less the result is
        // zero rather than a division by almost nothing, so callers cannot count on length 1.
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    // Positive when the two point broadly the same way, zero when perpendicular, negative when
    // opposed: {1, 0} with {-2, 5} gives -2.
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is not clamped, unlike in mathf::lerp: from {0, 0} to {10, 0}, a t of 1.5 gives {15, 0}.
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {}; }
    static constexpr Vector2 one() { return {1.f, 1.f}; }
    static constexpr Vector2 up() { return {0.f, 1.f}; }
    static constexpr Vector2 down() { return {0.f, -1.f}; }
    static constexpr Vector2 left() { return {-1.f, 0.f}; }
    static constexpr Vector2 right() { return {1.f, 0.f}; }
};

// Lets the factor stand on the left too; the member operator covers only vector times float.
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // A 2D vector widens with z = 0, as the game's positions do.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT(google-explicit-constructor)

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    // The x and y components; z is dropped.
    constexpr Vector2 xy() const { return {x, y}; }
    // Conversion is implicit both ways, so the left operand picks the type of a mixed sum. Vector2
    // {1, 2} plus Vector3 {3, 4, 5} is the Vector2 {4, 6}; the other way round it is the Vector3
    // {4, 6, 5}.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT(google-explicit-constructor)

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // The same cut-off as in Vector2, but z counts towards the length.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Includes depth: from the origin to {3, 4, 12} is 13, while the flat distance, taken through
    // xy(), is 5.
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component, which the operators do not offer: {1, 2, 3} by {2, 2, 0}
    // gives {2, 4, 0}.
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 zero() { return {}; }
    static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vector3 down() { return {0.f, -1.f, 0.f}; }
    static constexpr Vector3 left() { return {-1.f, 0.f, 0.f}; }
    static constexpr Vector3 right() { return {1.f, 0.f, 0.f}; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Integer cell address on a grid: column, row, depth.
struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_ = 0) : x(x_), y(y_), z(z_) {}
    // Plain 32-bit sums without a range check; cell addresses must stay far enough from the limits
    // not to overflow.
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vector3Int&) const = default;
};

// Colour with float channels in [0, 1] (values outside are allowed and clamped when drawn).
struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included, so two half-transparent colours give an alpha of
    // 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    // The same colour with another alpha.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is blended like the other channels, and t is not clamped, so a t outside 0 to 1 can
    // leave the channel range.
    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 8-bit channels, as colours are often authored.
    static constexpr Color rgb8(int r, int g, int b, int a = 255) {
        // 255 maps to exactly 1 and 128 to about 0.502. Inputs are not clamped: 510 gives 2.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    // Transparent black, not transparent white: halfway from here to white is a half-transparent
    // grey.
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color blue() { return {0.f, 0.f, 1.f, 1.f}; }
    // Not pure yellow: green is 235/255 and blue 4/255.
    static constexpr Color yellow() { return {1.f, 0.92156863f, 0.015686275f, 1.f}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.f}; }
};

namespace mathf {
inline constexpr float PI = 3.14159265358979f;
// Multiply degrees by this to get radians: 90 becomes about 1.5708.
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

// Needs lo <= hi; with the bounds swapped, the result is one of them whatever v is. A NaN fails
// both tests and comes back unchanged.
inline constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float clamp01(float v) { return clamp(v, 0.f, 1.f); }
// Clamps t, so lerp(0, 10, 1.5) stops at 10 where lerpUnclamped gives 15.
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// True when a and b differ by no more than a tiny relative amount (float noise, not game tolerances).
inline bool approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, about 0.001 near 1000. Close to zero
    // that would shrink to nothing, so a floor of about 0.00000095 takes over, which also lets two
    // zeros pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.f);
}
inline float moveTowards(float current, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot: from 0 to 10 in steps of 3
    // goes 3, 6, 9, 10. maxDelta should not be negative, as that moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is 1 or -1 and never 0.
inline constexpr float sign(float v) { return v >= 0.f ? 1.f : -1.f; }
}  // namespace mathf

}  // namespace eng
