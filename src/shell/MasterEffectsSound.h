// Plays the game's short effects (clicks, hits, breaks, pick-ups) on one shared source of the
// master scene; several effects overlap. Callers: MasterEffectsSound::instance()->PlayOneShot(clip).
#pragma once

#include "engine/Singleton.h"

#include <memory>

namespace eng {
class AudioClip;
// The mixer's shared clip handle.
using ClipRef = std::shared_ptr<const AudioClip>;
}  // namespace eng

namespace tw {

class MasterEffectsSound : public eng::Singleton<MasterEffectsSound> {
public:
    // Scene setting: the button click.
    eng::ClipRef buttonClick;

    // Plays the clip once; a null clip does nothing.
    void PlayOneShot(const eng::ClipRef& clip);
    // Plays buttonClick once.
    void playButtonClick();
    // The effects volume, 0 to 1 (the settings set it).
    void setVolume(float volume);
    float volume() const { return volume_; }

private:
    float volume_ = 1.f;
};

}  // namespace tw
