#include "skills/StunShot.h"

#include "blocks/EffectFlash.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Paddle.h"
#include "shell/MasterEffectsSound.h"

namespace tw {

void StunShot::start() {
    if (!rb) rb = gameObject().getComponent<eng::Rigidbody2D>();
    if (eng::Rigidbody2D* body = rb.get()) body->addForce({0.f, -launchImpulse}, eng::ForceMode2D::Impulse);
    MasterEffectsSound::play(launchSound);
    eng::destroy(&gameObject(), lifetime);
}

void StunShot::onTriggerEnter2D(eng::Collider2D& other) {
    if (spent_) return;
    eng::Rigidbody2D* otherBody = other.attachedRigidbody();
    eng::GameObject& body = otherBody ? otherBody->gameObject() : other.gameObject();
    if (other.gameObject().compareLabel("Paddle")) {
        spent_ = true;
        if (Paddle* p = body.getComponent<Paddle>()) p->stunThePaddle();
        MasterEffectsSound::play(hitSound);
        EffectFlash::show({hitSprite, eng::Color::white(), 0.6f, 1.6f, 0.35f, 3}, transform().position());
        eng::destroy(&gameObject());
    } else if (other.gameObject().compareLabel("DeathBase")) {
        spent_ = true;
        eng::destroy(&gameObject());
    }
}

}  // namespace tw
