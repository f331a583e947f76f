// Small self-removing and self-disabling effects, each on the object it acts on:
//  AutoDeleteAnimation  - destroys its object after the current animator state's length.
//  AutoDisableAnimation - switches its object off after the current animator state's length.
//  AutoDeleteParticle   - destroys its object once its particle system is no longer alive.
//  AutoDisableParticle  - switches its object off once its particle system is no longer alive.
// The animator or particle system is looked up on the object, then below it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"

namespace tw {

class AutoDeleteAnimation : public eng::Behaviour {
public:
    void start() override;
};

class AutoDisableAnimation : public eng::Behaviour {
public:
    void start() override;

private:
    eng::Routine disableAfter(float seconds);
};

class AutoDeleteParticle : public eng::Behaviour {
public:
    void start() override;
    void update() override;

private:
    eng::Ref<eng::ParticleSystem> system_;
};

class AutoDisableParticle : public eng::Behaviour {
public:
    void start() override;
    void update() override;

private:
    eng::Ref<eng::ParticleSystem> system_;
};

}  // namespace tw
