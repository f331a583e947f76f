/*
 * Keeps a deadline that update checks against the clock; passing it is not enough, as ready_,
 * moved only by the visibility callbacks, must be set too.
 */
#include "shell/TimedDisabling.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace tw {

void TimedDisabling::setDeadline() {
    float life = lifeTime;
    if (randomize) {
        life = eng::random().range(randomizedLifeLimits.x, randomizedLifeLimits.y);
        randomize = false;
    }
    deadline_ = eng::time().time() + life;
}

// Each enabling starts the wait afresh, so an object that is reused gets a new deadline.
void TimedDisabling::onEnable() { setDeadline(); }
void TimedDisabling::start() { setDeadline(); }

void TimedDisabling::onBecameVisible() {
    // Seen again before it was switched off, the object stays until it next leaves view.
    if (onlyIfNotVisible) ready_ = false;
}

void TimedDisabling::onBecameInvisible() {
    if (onlyIfNotVisible) ready_ = true;
}

void TimedDisabling::update() {
    if (eng::time().time() <= deadline_ || !ready_) return;
    gameObject().setActive(false);
    if (alsoDestroy) eng::destroy(gameObject());
}

void OnClickDisabling::onPointerDown(const eng::PointerEventData&) { gameObject().setActive(false); }

}  // namespace tw
