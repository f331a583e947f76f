// The skill actors as the match meets them. The actors (fire blast, poison spray, bounce
// predictor, death trail) live in the skills layer, above the match: the match makes them from
// the templates its scene settings hold and reaches the two it must talk to through these bases,
// which the skills layer's actors fill in.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace eng {
class Transform;
}

namespace tw {

// What the creator of a fire blast sets: the massive fireball passes through blocks.
class FireBlastLink : public eng::Behaviour {
public:
    bool hasPassthrough = false;
};

// One bounce predictor, as the match launches it.
class PredictorLink : public eng::Behaviour {
public:
    // Starts the trace at origin's position with an impulse of 10 x direction (a unit vector) and
    // the ball's radius.
    virtual void launch(eng::Vector2 direction, const eng::Transform& origin, float radius) = 0;
};

// The pool of bounce predictors of the engine (it outlives a match: the predictors survive screen
// changes and are reused); the Game screen hands the match the skills layer's pool.
class PredictorPoolLink {
public:
    // A predictor ready to launch, made from the match's template under transformInScene when the
    // pool has none free; null without a template.
    virtual PredictorLink* GetPredictor(eng::Transform& transformInScene) = 0;
    // Frees every predictor of the pool.
    virtual void RemoveAll() = 0;

protected:
    PredictorPoolLink() = default;
    ~PredictorPoolLink() = default;
};

}  // namespace tw
