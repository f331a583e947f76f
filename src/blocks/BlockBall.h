// The side of a ball that a block's contact rules and its death effect read and change: its
// poison, its heavy-ball strength, its shadow-ball age, where it is and whether a Water block's
// spin holds it. The ball's behaviour implements it; a block finds
// it on the body that touched it, so the block layer needs nothing of the ball's own class.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace tw {

class BlockBall : public eng::Behaviour {
public:
    // Where the ball is now (the quaking hit strikes away from it).
    virtual eng::Vector3 ballPosition() const = 0;
    // True while the ball is poisonous (it poisons the blocks it hits).
    virtual bool carriesPoison() const = 0;
    // Makes the ball poisonous; returns the poison duration in seconds.
    virtual float poison() = 0;
    // The heavy ball spends one unit of its pass-through strength; returns what is left, below 0
    // when there was none to spend.
    virtual int spendPassThroughStrength() = 0;
    // The ball carries on through a crushed block at this share of its velocity before the step.
    virtual void passThrough(float velocityShare) = 0;
    // A shadow ball ages by one block contact and goes once it reaches its lifetime; any other
    // ball is unchanged.
    virtual void ageShadowBall() = 0;
    // True for a launched ball that the physics world moves and nothing holds (not resting on a
    // paddle, not teleporting, not caught in a water spin).
    virtual bool inPlay() const = 0;
    // A water spin takes hold of the ball (true) or lets it go (false). While held the ball keeps
    // no speed of its own: the spin places it. Let go, it comes back into the physics on a spot
    // free of blocks (a boss formation may have carried one over the spin meanwhile).
    virtual void setCaptured(bool captured) = 0;
    virtual bool isCaptured() const = 0;
};

}  // namespace tw
