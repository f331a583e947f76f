// A slow alpha pulse on the sprite of the object it sits on: each object picks its own pace and
// phase, so a field of them never pulses in step.
#pragma once

#include "engine/Behaviour.h"
#include "engine/tween/Tween.h"

namespace tw {

class HexPulseColor : public eng::Behaviour {
public:
    // Alpha at the bottom of the pulse.
    float fadeTo = 0.75f;
    // Seconds of one pulse before the random stretch (0.5 to 1 times) it gets at start.
    float duration = 5.f;

    void start() override;

    // The running loop (tests look at it).
    eng::Tween pulse;
};

}  // namespace tw
