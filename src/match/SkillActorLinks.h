// The skill actors as the match meets them. The actors (fire blast, poison spray, bounce
// predictor, death trail) live in the skills layer, above the match: the match takes them from
// its pool (made from the templates its scene settings hold) and reaches them through these
// bases, which the skills layer's actors fill in. A pooled actor lives many lives: launch starts
// each one afresh, and the actor switches itself off when its life is over.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace eng {
class Transform;
}

namespace tw {

// A fire blast as its creator launches it.
class FireBlastLink : public eng::Behaviour {
public:
    // The massive fireball passes through blocks (set by launch).
    bool hasPassthrough = false;
    // Starts a life at `at`: scale times the template's size, pushed by impulse.
    virtual void launch(eng::Vector3 at, float scale, bool passThrough, eng::Vector2 impulse) = 0;
};

// One drop of the poison spray as the match launches it.
class PoisonSprayLink : public eng::Behaviour {
public:
    // Starts a life at `at`, flung up the field at an angle of its own.
    virtual void launch(eng::Vector3 at) = 0;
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
