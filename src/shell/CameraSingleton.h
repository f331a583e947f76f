// On a screen's own camera: when the master scene's camera exists, this camera's object switches
// itself off, so a screen opened by itself still has a camera and one opened from the master
// scene does not draw twice.
#pragma once

#include "engine/Behaviour.h"

namespace tw {

class CameraSingleton : public eng::Behaviour {
public:
    void start() override;
};

}  // namespace tw
