// Cosmetic behaviours:
//  RandomizeAnimationStartTime - switches its animator off at start and on again 0-5 s later, so
//                                copies of one animation run out of step.
//  NewButtonShine              - the shine over a newly available button: after 0.5 s it sweeps
//                                along its local x from x to -x in 1 s, then jumps back to x.
//  StayRelativeToGlobal        - keeps the world position it started at while its parent moves.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace tw {

class RandomizeAnimationStartTime : public eng::Behaviour {
public:
    void start() override;
};

class NewButtonShine : public eng::Behaviour {
public:
    void start() override;

private:
    eng::Routine sweep();
};

class StayRelativeToGlobal : public eng::Behaviour {
public:
    void start() override;
    void lateUpdate() override;

private:
    eng::Vector3 position_{};
    bool started_ = false;
};

}  // namespace tw
