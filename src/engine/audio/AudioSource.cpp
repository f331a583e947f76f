/*
 * Turns calls on a component into voices on the shared mixer. The main clip is followed through
 * its voice id in main_, while one-shots are started and their ids dropped, so only the owner id
 * reaches them later. Starting a sound creates the mixer if needed through Audio::get; adjusting,
 * stopping and querying use Audio::find and cope with there being none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (Audio* a = Audio::find()) a->setOwnerVolume(ownerId(), volume_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (Audio* a = Audio::find()) a->setVoiceLoop(main_, loop);
}

void AudioSource::play() {
    Audio& a = Audio::get();
    playScheduled(a.dspTime());
}

void AudioSource::playScheduled(double dspTime) {
    Audio& a = Audio::get();
    // The old voice stops before the clip is checked, so playing with no clip set still silences
    // the source.
    a.stopVoice(main_);
    main_ = {};
    if (!clip_) return;
    // Rounds to the nearest output frame: 1.5 s becomes frame 66150.
    const int64_t at = static_cast<int64_t>(std::llround(dspTime * Audio::kFrequency));
    main_ = a.startVoice(clip_, at, volume_, pan_, loop_, ownerId());
    // A time already past starts now; remember when that really is.
    startTime_ = static_cast<double>(main_ ? a.voiceStartFrame(main_) : at) / Audio::kFrequency;
}

void AudioSource::stop() {
    if (Audio* a = Audio::find()) a->stopOwner(ownerId());
    main_ = {};
}

bool AudioSource::isPlaying() const {
    Audio* a = Audio::find();
    return a && a->voiceActive(main_);
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
    if (!clip) return;
    Audio& a = Audio::get();
    a.startVoice(clip, a.dspFrame(), volume_ * std::max(0.f, volumeScale), pan_, false, ownerId());
}

double AudioSource::scheduledEndTime() const {
    return startTime_ + (clip_ ? clip_->lengthSeconds() : 0.0);
}

float AudioSource::time() const {
    Audio* a = Audio::find();
    if (!a || !clip_ || !a->voiceActive(main_)) return 0.f;
    return static_cast<float>(static_cast<double>(a->voicePosition(main_)) / Audio::kFrequency);
}

void AudioSource::playClipAtPoint(const ClipRef& clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject& g = createObject("One shot audio");
    g.transform().setPosition(position);
    auto& src = g.addComponent<AudioSource>();
    src.setClip(clip);
    src.setVolume(volume);
    const float w = Audio::get().panWidth();
    // With a half-width of 10, x = 5 pans to 0.5 and x = 25 is held at 1.
    if (w > 0.f) src.setPan(std::clamp(position.x / w, -1.f, 1.f));
    src.play();
    // Destroying the object stops its sound, so it outlives the clip by 0.05 s.
    destroy(g, clip->length() + 0.05f);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace eng
