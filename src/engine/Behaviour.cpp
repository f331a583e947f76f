/*
 * Forwards the behaviour's requests to the current engine, which holds the routines and the
 * delayed calls, while the behaviour keeps its own flags.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eng {

Transform& Behaviour::transform() const { return gameObject().transform(); }

void Behaviour::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    Engine::current().refreshBehaviour(*this);
}

void Behaviour::skip(uint8_t callback) {
    // One bit per callback, so a class that lacks only update (2) and lateUpdate (4) ends with 6.
    skips_ |= callback;
    // With no engine running the bit is still kept; only the notice is left out.
    if (Engine* e = Engine::currentOrNull()) e->noteSkips(*this);
}

void Behaviour::fixedUpdate() { skip(kSkipsFixedUpdate); }
void Behaviour::update() { skip(kSkipsUpdate); }
void Behaviour::lateUpdate() { skip(kSkipsLateUpdate); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroying_; }

Coroutine Behaviour::startCoroutine(Routine routine) {
    // The active check ignores enabled_, so a disabled behaviour on an active object can still
    // start routines.
    if (!owner_ || !owner_->activeInHierarchy()) {
        log::warning("Coroutine couldn't be started because the game object '{}' is inactive",
                     owner_ ? owner_->name : std::string("?"));
        return {};
    }
    return Engine::current().routines().start(std::move(routine), this);
}

void Behaviour::stopCoroutine(Coroutine c) { Engine::current().routines().stop(c); }

void Behaviour::stopAllCoroutines() { Engine::current().routines().stopAll(this); }

void Behaviour::invoke(std::function<void()> fn, float delay) { Engine::current().addInvoke(*this, std::move(fn), delay); }

void Behaviour::cancelInvoke() { Engine::current().cancelInvokes(*this); }

bool Behaviour::isInvoking() const { return Engine::current().hasInvokes(*this); }

// Removes the whole object, with every other component on it.
void destroySingletonDuplicate(Behaviour& b) { Engine::current().destroy(&b.gameObject()); }

}  // namespace eng
