/*
 * Launches a stun shot, ends it at the first paddle or death line it meets, and keeps a list of
 * the shots in each engine. A shot joins the list in awake and leaves it in onDestroy, so live can
 * read the list without a search.
 */
#include "skills/StunShot.h"

#include "blocks/EffectFlash.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Paddle.h"
#include "shell/MasterEffectsSound.h"

namespace tw {

namespace {
// The shots made in an engine, in the order they woke (the order they were made).
struct StunShotList {
    std::vector<eng::Ref<StunShot>> shots;
};
}  // namespace

void StunShot::awake() { eng::engine().state<StunShotList>().shots.emplace_back(this); }

void StunShot::onDestroy() {
    if (StunShotList* list = eng::engine().findState<StunShotList>()) {
        // Entries whose shot is already gone are dropped along with this one.
        std::erase_if(list->shots, [this](const eng::Ref<StunShot>& r) { return !r || r.get() == this; });
    }
}

void StunShot::live(std::vector<StunShot*>& out) {
    const StunShotList* list = eng::engine().findState<StunShotList>();
    if (!list) return;
    for (const eng::Ref<StunShot>& r : list->shots) {
        if (StunShot* s = r.get(); s && s->isActiveAndEnabled()) out.push_back(s);
    }
}

void StunShot::start() {
    if (!rb) rb = gameObject().getComponent<eng::Rigidbody2D>();
    if (eng::Rigidbody2D* body = rb.get()) body->addForce({0.f, -launchImpulse}, eng::ForceMode2D::Impulse);
    MasterEffectsSound::play(launchSound);
    eng::destroy(&gameObject(), lifetime);
}

void StunShot::onTriggerEnter2D(eng::Collider2D& other) {
    // Once spent, a shot ignores further contacts, so touching two paddle colliders stuns once.
    if (spent_) return;
    eng::Rigidbody2D* otherBody = other.attachedRigidbody();
    // The label is read from the collider's own object, but Paddle is looked up on the object that
    // holds the body, as the collider may sit on another one.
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
