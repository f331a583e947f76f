/*
 * Times the removal once, at start; without an audio source or clip the delay is 0.
 */
#include "shell/AutoDeleteAudio.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"

namespace tw {

void AutoDeleteAudio::start() {
    const eng::AudioSource* s = gameObject().getComponent<eng::AudioSource>();
    const float length = s && s->clip() ? s->clip()->length() : 0.f;
    eng::destroy(gameObject(), length);
}

}  // namespace tw
