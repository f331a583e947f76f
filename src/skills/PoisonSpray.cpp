/*
 * Flies one pooled drop until it poisons a block or its time runs out, then fades it. Both ends
 * meet in fadeOut, which hides the drop and sets the time at which update switches the object off,
 * so the particles have time to finish. Launched at 10 s and touching nothing, a drop with
 * particles fades at 14 s and goes at 18 s.
 */
#include "skills/PoisonSpray.h"

#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/ActorContacts.h"

namespace tw {

void PoisonSpray::launch(eng::Vector3 at) {
    // Nothing of an earlier life carries over: the fade, the switched-off collider, the hidden
    // drop, the speed, the bubbles.
    transform().setPosition(at);
    fading_ = false;
    fadesAt_ = eng::time().time() + timeout;
    if (eng::Collider2D* own = collider.get()) own->setEnabled(true);
    if (eng::SpriteRenderer* s = look.get()) s->setEnabled(true);
    if (eng::ParticleSystem* p = ps.get()) {
        p->clear();
        p->play();
    }
    // The match's own random source, so a seed plays the same sprays.
    const float r = eng::random().value();
    if (eng::Rigidbody2D* body = rb.get()) {
        body->setVelocity({});
        // r runs from 0 to 1, so the sideways part runs from -1 to 1 against 1 upwards. With r =
        // 0.75 and an impulse of 8, the push is (4, 8).
        body->addForce(eng::Vector2{(r - 0.5f) * 2.f, 1.f} * impulse, eng::ForceMode2D::Impulse);
    }
}

void PoisonSpray::update() {
    const float now = eng::time().time();
    if (!fading_ && now >= fadesAt_) fadeOut();
    if (fading_ && now >= goesAt_) gameObject().setActive(false);
}

void PoisonSpray::onCollisionEnter2D(const eng::Collision2D& c) {
    if (fading_ || !c.collider) return;
    Hex* block = touchedBlock(c.gameObject());
    if (!block) return;
    block->poison(0);
    // The object stays active while its particles finish, so the collider is switched off to keep
    // the hidden drop from touching anything else.
    if (eng::Collider2D* own = collider.get()) own->setEnabled(false);
    if (eng::Rigidbody2D* body = rb.get()) body->setVelocity({});
    fadeOut();
}

void PoisonSpray::fadeOut() {
    // A second call would push goesAt_ back and keep the drop out of its pool for longer.
    if (fading_) return;
    fading_ = true;
    if (eng::SpriteRenderer* s = look.get()) s->setEnabled(false);
    if (eng::ParticleSystem* p = ps.get()) {
        p->stop();
        goesAt_ = eng::time().time() + fadeSeconds;
    } else {
        goesAt_ = eng::time().time();
        gameObject().setActive(false);
    }
}

}  // namespace tw
