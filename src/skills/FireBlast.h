// The fire blast: a burning trigger area its creator pushes up the field from the paddle. Each
// block it enters loses 1 health; without pass-through the first block ends it, with it (the
// massive fireball) it burns through everything in its way. It goes by itself 4 s after it is
// launched. Blasts are pooled: going switches the blast off, and each launch starts it afresh.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "match/SkillActorLinks.h"

namespace eng {
class ParticleSystem;
class Rigidbody2D;
}  // namespace eng

namespace tw {

class FireBlast : public FireBlastLink {
public:
    // ---- Template settings
    eng::Ref<eng::Rigidbody2D> rb;
    // The embers it trails; may be none.
    eng::Ref<eng::ParticleSystem> embers;
    // Game seconds until it goes by itself.
    float lifetime = 4.f;

    void launch(eng::Vector3 at, float scale, bool passThrough, eng::Vector2 impulse) override;

    void awake() override;
    void update() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

private:
    // Goes now: switched off, back to its pool.
    void go();
    eng::Vector3 baseScale_{1.f, 1.f, 1.f};
    // Game time at which it goes by itself.
    float goesAt_ = 0.f;
    // Set once a blast without pass-through has struck: it is gone, even before the frame ends.
    bool spent_ = false;
};

}  // namespace tw
