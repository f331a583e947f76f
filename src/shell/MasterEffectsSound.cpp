/*
 * Sends the effects through the one AudioSource that awake finds on this object or adds to it.
 * With no live source, playing and setting the volume do nothing.
 */
#include "shell/MasterEffectsSound.h"

#include "engine/GameObject.h"
#include "shell/sound/GameSounds.h"

namespace tw {

void MasterEffectsSound::awake() {
    // A copy whose claim fails stops here: it adds no source and takes no default click.
    if (!claimInstance()) return;
    eng::AudioSource* s = gameObject().getComponent<eng::AudioSource>();
    if (!s) s = &gameObject().addComponent<eng::AudioSource>();
    source = s;
    if (!buttonClick) buttonClick = GameSounds::instance().buttonClick();
}

void MasterEffectsSound::play(const eng::ClipRef& clip) {
    if (MasterEffectsSound* fx = instance()) fx->PlayOneShot(clip);
}

void MasterEffectsSound::PlayOneShot(const eng::ClipRef& clip) {
    if (eng::AudioSource* s = source.get()) s->playOneShot(clip);
}

void MasterEffectsSound::playButtonClick() { PlayOneShot(buttonClick); }

void MasterEffectsSound::setVolume(float volume) {
    if (eng::AudioSource* s = source.get()) s->setVolume(volume);
}

}  // namespace tw
