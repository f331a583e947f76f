/*
 * Ends effects in two ways: the animation classes read a length once in start and act after that
 * delay, while the particle classes find their system in start and poll it in update.
 */
#include "shell/AutoDeleteAnimation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Animator.h"

namespace tw {

namespace {
// Without an animator the length is 0, so the object is destroyed or switched off with no delay. A
// later change of state does not alter the delay.
float currentStateLength(eng::GameObject& g) {
    eng::Animator* a = g.getComponent<eng::Animator>();
    if (!a) a = g.getComponentInChildren<eng::Animator>();
    return a ? a->getCurrentAnimatorStateInfo(0).length : 0.f;
}

eng::ParticleSystem* findSystem(eng::GameObject& g) {
    eng::ParticleSystem* p = g.getComponent<eng::ParticleSystem>();
    return p ? p : g.getComponentInChildren<eng::ParticleSystem>();
}
}  // namespace

void AutoDeleteAnimation::start() { eng::destroy(gameObject(), currentStateLength(gameObject())); }

void AutoDisableAnimation::start() { startCoroutine(disableAfter(currentStateLength(gameObject()))); }

eng::Routine AutoDisableAnimation::disableAfter(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    gameObject().setActive(false);
}

void AutoDeleteParticle::start() { system_ = findSystem(gameObject()); }

void AutoDeleteParticle::update() {
    eng::ParticleSystem* p = system_.get();
    // With no particle system found, the object is left alone.
    if (p && !p->isAlive()) eng::destroy(gameObject());
}

void AutoDisableParticle::start() { system_ = findSystem(gameObject()); }

void AutoDisableParticle::update() {
    eng::ParticleSystem* p = system_.get();
    if (p && !p->isAlive()) gameObject().setActive(false);
}

}  // namespace tw
