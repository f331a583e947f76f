// Plays the game's short effects (clicks, hits, breaks, pick-ups) on one shared source of the
// master scene; several effects overlap. Callers: MasterEffectsSound::instance()->PlayOneShot(clip).
#pragma once

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace tw {

class MasterEffectsSound : public eng::Singleton<MasterEffectsSound> {
public:
    // Scene setting: the button click (the game's own when not set).
    eng::ClipRef buttonClick;
    // The effects source, on this object (added when missing).
    eng::Ref<eng::AudioSource> source;

    void awake() override;
    // Plays the clip once; several overlap. A null clip does nothing.
    void PlayOneShot(const eng::ClipRef& clip);
    // PlayOneShot on the live effects player; nothing when there is none (a tool, a test).
    static void play(const eng::ClipRef& clip);
    // Plays buttonClick once.
    void playButtonClick();
    // The effects volume, 0 to 1 (the settings set it).
    void setVolume(float volume);
};

}  // namespace tw
