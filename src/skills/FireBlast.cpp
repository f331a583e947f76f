/*
 * Runs one pooled blast from launch to switch-off. launch resets the state and sets the end time;
 * after that either update, on reaching that time, or the first living block struck without
 * pass-through ends it through go.
 */
#include "skills/FireBlast.h"

#include "blocks/Hex.h"
#include "blocks/Sparks.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "skills/ActorContacts.h"

namespace tw {

// Taken once, so each launch scales from the template's size: two launches at scale 2 both give
// twice that size, not four times.
void FireBlast::awake() { baseScale_ = transform().localScale(); }

void FireBlast::launch(eng::Vector3 at, float scale, bool passThrough, eng::Vector2 impulse) {
    // Nothing of an earlier life carries over: size, pass-through, the strike, speed, embers.
    transform().setPosition(at);
    transform().setLocalScale(baseScale_ * scale);
    hasPassthrough = passThrough;
    spent_ = false;
    goesAt_ = eng::time().time() + lifetime;
    if (eng::Rigidbody2D* body = rb.get()) {
        body->setVelocity({});
        body->addForce(impulse, eng::ForceMode2D::Impulse);
    }
    if (eng::ParticleSystem* p = embers.get()) {
        p->clear();
        p->play();
    }
}

void FireBlast::update() {
    if (eng::time().time() >= goesAt_) go();
}

void FireBlast::go() {
    spent_ = true;
    gameObject().setActive(false);
}

void FireBlast::onTriggerEnter2D(eng::Collider2D& other) {
    // Further trigger events may still arrive after the blast has struck; this keeps it from
    // damaging a second block.
    if (spent_) return;
    Hex* block = touchedBlock(other.gameObject());
    if (!block) return;
    block->removeHealth(1);
    if (hasPassthrough) return;
    // The blast bursts where it spends itself.
    Sparks::burstAt(transform().position(), BiomeType::Fire, false);
    go();
}

}  // namespace tw
