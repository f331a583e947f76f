// The one-shot barrier below the paddle (earth skill): it saves one ball once and is gone at its
// first contact with a ball or a block.
#pragma once

#include "engine/Behaviour.h"

namespace tw {

class FallOutBarrier : public eng::Behaviour {
public:
    void onCollisionEnter2D(const eng::Collision2D& c) override;
};

}  // namespace tw
