/*
 * Destroys its own object on touching a "Ball" or "Hex"; other labels leave it standing.
 */
#include "match/FallOutBarrier.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collision2D.h"

namespace tw {

void FallOutBarrier::onCollisionEnter2D(const eng::Collision2D& c) {
    if (c.compareLabel("Ball") || c.compareLabel("Hex")) eng::destroy(&gameObject());
}

}  // namespace tw
