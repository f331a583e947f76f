// Fits the playfield to the screen: on a screen narrower than 9:16 the camera shows 5.6 world
// units either side of its centre (so the field's width always fits), otherwise 11.14 above and
// below it. Set when it starts; on the desktop the window can be resized later, so it is set
// again whenever the screen's aspect changes (a phone's never does).
#pragma once

#include "engine/Behaviour.h"

namespace tw {

class ControllingCameraAspectScript : public eng::Behaviour {
public:
    void start() override;
    void lateUpdate() override;
    // The camera half-height for a screen of that width / height.
    static float halfHeightFor(float aspect);

private:
    void apply();
    float appliedAspect_ = -1.f;
};

}  // namespace tw
