// One drop of the poison spray: a small body flung up the field at a random angle (within 45
// degrees of straight up). The first block it touches is poisoned and the drop stops there;
// untouched it starts fading 4 s after its launch. Fading lets its particles finish (4 s more)
// before it goes; without particles it goes at once. Drops are pooled: going switches the drop
// off, and each launch starts it afresh.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "match/SkillActorLinks.h"

namespace eng {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace tw {

class PoisonSpray : public PoisonSprayLink {
public:
    // ---- Template settings
    // The spray's particles; may be none.
    eng::Ref<eng::ParticleSystem> ps;
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::Collider2D> collider;
    // The drop itself, hidden when it fades.
    eng::Ref<eng::SpriteRenderer> look;
    float impulse = 8.f;
    float timeout = 4.f;
    // How long the particles get to finish once it fades.
    float fadeSeconds = 4.f;

    void launch(eng::Vector3 at) override;
    void update() override;
    void onCollisionEnter2D(const eng::Collision2D& c) override;
    // Stops the drop's effect and lets it go (once).
    void fadeOut();
    bool isFading() const { return fading_; }

private:
    // Game times at which it starts fading, and at which it goes once fading.
    float fadesAt_ = 0.f;
    float goesAt_ = 0.f;
    bool fading_ = false;
};

}  // namespace tw
