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

void PoisonSpray::start() {
    // The match's own random source, so a seed plays the same sprays.
    const float r = eng::random().value();
    if (eng::Rigidbody2D* body = rb.get()) body->addForce(eng::Vector2{(r - 0.5f) * 2.f, 1.f} * impulse, eng::ForceMode2D::Impulse);
    startCoroutine(timeoutThenFade());
}

eng::Routine PoisonSpray::timeoutThenFade() {
    co_await eng::WaitForSeconds{timeout};
    fadeOut();
}

void PoisonSpray::onCollisionEnter2D(const eng::Collision2D& c) {
    if (fading_ || !c.collider) return;
    Hex* block = touchedBlock(c.gameObject());
    if (!block) return;
    block->poison(0);
    if (eng::Collider2D* own = collider.get()) own->setEnabled(false);
    if (eng::Rigidbody2D* body = rb.get()) body->setVelocity({});
    fadeOut();
}

void PoisonSpray::fadeOut() {
    if (fading_) return;
    fading_ = true;
    if (eng::SpriteRenderer* s = look.get()) s->setEnabled(false);
    if (eng::ParticleSystem* p = ps.get()) {
        p->stop();
        eng::destroy(&gameObject(), fadeSeconds);
    } else {
        eng::destroy(&gameObject());
    }
}

}  // namespace tw
