// The boss's stun shot: a bolt that falls from the element block that fired it. A paddle it
// reaches is stunned (it creeps after the finger for 3 s, whatever skills it has) and the shot is
// gone; it passes through blocks and balls, and is gone at the death line or 5 s after it left.
// The boss makes it from its template (a falling trigger area on its own physics layer).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace eng {
class Rigidbody2D;
}

namespace tw {

class StunShot : public eng::Behaviour {
public:
    // Template settings.
    eng::Ref<eng::Rigidbody2D> rb;
    // The downward impulse at the start, and the seconds it lives at most.
    float launchImpulse = 10.f;
    float lifetime = 5.f;
    eng::ClipRef launchSound, hitSound;
    // The crackle shown where it strikes a paddle.
    eng::Sprite hitSprite;

    void awake() override;
    void start() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onDestroy() override;

    // Appends the current engine's shots on active objects, in the order they were made: what
    // findObjectsOfType would give, without a search through every behaviour (the autoplay bot
    // reads them every frame).
    static void live(std::vector<StunShot*>& out);

private:
    bool spent_ = false;
};

}  // namespace tw
