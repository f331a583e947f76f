/*
 * Three independent behaviours that set themselves up in start: one by a delayed call, one by a
 * coroutine, and one by recording a position that each later lateUpdate restores.
 */
#include "shell/SceneCosmetics.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Animator.h"

namespace tw {

void RandomizeAnimationStartTime::start() {
    eng::Animator* a = gameObject().getComponent<eng::Animator>();
    if (!a) return;
    a->setEnabled(false);
    // Up to 5 s pass before the call, and the animator may be destroyed by then; the Ref lets the
    // call find that out.
    eng::Ref<eng::Animator> ref(a);
    invoke([ref] {
        if (eng::Animator* anim = ref.get()) anim->setEnabled(true);
    }, eng::random().range(0.f, 5.f));
}

void NewButtonShine::start() { startCoroutine(sweep()); }

eng::Routine NewButtonShine::sweep() {
    co_await eng::WaitForSeconds{0.5f};
    const float from = transform().localPosition().x;
    const float to = -from;
    float t = 0.f;
    while (t < 1.f) {
        co_await eng::nextFrame();
        t = std::min(1.f, t + eng::time().deltaTime());
        // Eased out (fast start, soft stop), as our other one-second moves are.
        const float k = 1.f - (1.f - t) * (1.f - t);
        eng::Vector3 p = transform().localPosition();
        p.x = from + (to - from) * k;
        transform().setLocalPosition(p);
    }
    // The loop ends at -x, so negating once more gives the starting x again.
    eng::Vector3 p = transform().localPosition();
    p.x = -p.x;
    transform().setLocalPosition(p);
}

void StayRelativeToGlobal::start() {
    position_ = transform().position();
    started_ = true;
}

void StayRelativeToGlobal::lateUpdate() {
    // Before start, position_ is still zero and would pull the object to the world's origin.
    if (!started_) return;
    if (transform().position() != position_) transform().setPosition(position_);
}

}  // namespace tw
