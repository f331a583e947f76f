#include "shell/MasterEffectsSound.h"

#include <algorithm>

namespace tw {

void MasterEffectsSound::PlayOneShot(const eng::ClipRef& clip) {
    if (!clip) return;
    // The mixer is not in the build yet: effects stay silent until it is.
}

void MasterEffectsSound::playButtonClick() { PlayOneShot(buttonClick); }

void MasterEffectsSound::setVolume(float volume) { volume_ = std::clamp(volume, 0.f, 1.f); }

}  // namespace tw
