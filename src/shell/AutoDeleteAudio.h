// On a one-shot sound object: removes the object once its clip has played.
#pragma once

#include "engine/Behaviour.h"

namespace tw {

class AutoDeleteAudio : public eng::Behaviour {
public:
    // Schedules the object's destruction after the length of its audio source's clip.
    void start() override;
};

}  // namespace tw
