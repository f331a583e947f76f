#include "shell/ControllingCameraAspectScript.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace tw {

float ControllingCameraAspectScript::halfHeightFor(float a) {
    if (a <= 0.f) return 11.14f;
    return a / 0.5625f < 1.f ? 5.6f / a : 11.14f;
}

void ControllingCameraAspectScript::start() {
    auto* cam = gameObject().getComponent<eng::Camera>();
    if (!cam) return;
    cam->orthographicSize = halfHeightFor(cam->aspect());
}

}  // namespace tw
