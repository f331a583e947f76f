// The master scene's manager. For now it only holds the one camera that every screen uses for
// screen/world conversion; screen switching lands here later.
#pragma once

#include "engine/Object.h"
#include "engine/render/Camera.h"

namespace tw {

class MasterManager {
public:
    // The master scene's camera; null when no master scene is loaded (a screen opened by itself).
    static inline eng::Ref<eng::Camera> masterCamera;
};

}  // namespace tw
