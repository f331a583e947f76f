/*
 * The first pass only records the position; later passes ask for 0.1 s of drawing on any
 * difference.
 */
#include "shell/RedrawWhileMoving.h"

#include "engine/render/FramePacer.h"

namespace tw {

void RedrawWhileMoving::lateUpdate() {
    const eng::Vector3 p = transform().localPosition();
    if (seen_ && !(p == last_)) eng::FramePacer::get().keepAwake(0.1f);
    last_ = p;
    seen_ = true;
}

}  // namespace tw
