// An essence drop: a small pickup that pops out of a dying block, drifts down and counts for the
// player when it reaches the paddle. It is in the controller's list of drops in flight from its
// creation until it is collected, falls out at the bottom, or is destroyed some other way.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace tw {

class Drop : public eng::Behaviour {
public:
    // ---- Scene settings
    // The downward drift force, applied only while falling no faster than maxYVelocity.
    float downModifier = 4.f;
    float maxYVelocity = 2.f;
    eng::ClipRef collected;
    // The rim around the drop, tinted from the element's feedback colours (may be absent).
    eng::Ref<eng::SpriteRenderer> rim;

    // ---- State
    eng::Ref<eng::Rigidbody2D> rb;
    BiomeType biomeType = BiomeType::Fire;
    bool doFloatDown = true;

    // Sets the element and colours the drop (white for Shadow, else the element's accent), its
    // glow and motes, and its rim.
    void setDropType(BiomeType type);
    void SetFloating(bool floating) { doFloatDown = floating; }
    // One physics step of the drift.
    void floatDown();
    // Reports the drop's end to the controller and destroys it (once).
    void OnDeath();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onDestroy() override;

    static constexpr float kMass = 5.f;

private:
    bool launched_ = false;
    bool ended_ = false;
};

}  // namespace tw
