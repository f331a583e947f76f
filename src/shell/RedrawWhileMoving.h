// On something that moves by itself outside tweens (a scroll view's content gliding on after the
// finger has left): keeps a still screen being drawn while its place changes.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace tw {

class RedrawWhileMoving : public eng::Behaviour {
public:
    void lateUpdate() override;

private:
    eng::Vector3 last_{};
    bool seen_ = false;
};

}  // namespace tw
