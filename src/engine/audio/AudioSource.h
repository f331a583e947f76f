// A sound player on an object: one main clip (play, stop, loop, volume, a start scheduled on the
// audio clock) plus any number of overlapping one-shots. Switching the object off or destroying
// it stops its sound.
//
// Playing an intro and then its loop without a gap:
//   intro.setClip(piece.intro); intro.play();
//   loop.setClip(piece.loop); loop.setLoop(true); loop.playScheduled(intro.scheduledEndTime());
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/audio/Audio.h"

namespace eng {

class AudioSource : public Behaviour {
public:
    void setClip(ClipRef clip) { clip_ = std::move(clip); }
    const ClipRef& clip() const { return clip_; }
    // 0..1; applies at once to what is playing, one-shots included.
    void setVolume(float v);
    float volume() const { return volume_; }
    // Applies at once to the main clip.
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    // Stereo position, -1 left to 1 right.
    void setPan(float pan) { pan_ = pan; }
    float pan() const { return pan_; }
    // Plays the clip when the object starts (before its first update).
    bool playOnAwake = false;

    // Plays the main clip from its start now (the next audio block), replacing what it played.
    void play();
    // Plays the main clip from its start at that audio-clock time (Audio::dspTime), to the sample.
    void playScheduled(double dspTime);
    // Stops the main clip and every one-shot of this source.
    void stop();
    // The main clip is playing or waiting for its scheduled start.
    bool isPlaying() const;
    // Plays a clip once on top of whatever plays (several overlap), at volume times volumeScale.
    void playOneShot(const ClipRef& clip, float volumeScale = 1.f);
    // Audio-clock time at which the main clip started (or will start).
    double scheduledStartTime() const { return startTime_; }
    // Audio-clock time at which the main clip's first pass ends: where a follow-on clip goes.
    double scheduledEndTime() const;
    // Seconds into the main clip.
    float time() const;

    // Plays a clip once at a world position on an object of its own, removed when it ends.
    static void playClipAtPoint(const ClipRef& clip, Vector3 position, float volume = 1.f);

    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    uint32_t ownerId() const { return handleSlot() + 1; }

    ClipRef clip_;
    float volume_ = 1.f;
    float pan_ = 0.f;
    bool loop_ = false;
    Audio::VoiceId main_;
    double startTime_ = 0.0;
};

}  // namespace eng
