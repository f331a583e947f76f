// One drop of the poison spray: a small body flung up the field at a random angle (within 45
// degrees of straight up). The first block it touches is poisoned and the drop stops there;
// untouched it starts fading 4 s after it started. Fading lets its particles finish (4 s more)
// before it goes; without particles it goes at once.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace tw {

class PoisonSpray : public eng::Behaviour {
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

    void start() override;
    void onCollisionEnter2D(const eng::Collision2D& c) override;
    // Stops the drop's effect and lets it go (once).
    void fadeOut();
    bool isFading() const { return fading_; }

private:
    eng::Routine timeoutThenFade();
    bool fading_ = false;
};

}  // namespace tw
