/*
 * Derives the camera's half-height from its aspect and remembers that aspect, so lateUpdate
 * recalculates only after a change.
 */
#include "shell/ControllingCameraAspectScript.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace tw {

float ControllingCameraAspectScript::halfHeightFor(float a) {
    if (a <= 0.f) return 11.14f;
    // Aspect 0.5 gives 5.6 / 0.5 = 11.2; aspect 0.75 gives 11.14.
    return a / 0.5625f < 1.f ? 5.6f / a : 11.14f;
}

void ControllingCameraAspectScript::apply() {
    auto* cam = gameObject().getComponent<eng::Camera>();
    if (!cam) return;
    appliedAspect_ = cam->aspect();
    cam->orthographicSize = halfHeightFor(appliedAspect_);
}

void ControllingCameraAspectScript::start() { apply(); }

void ControllingCameraAspectScript::lateUpdate() {
    auto* cam = gameObject().getComponent<eng::Camera>();
    if (cam && cam->aspect() != appliedAspect_) apply();
}

}  // namespace tw
