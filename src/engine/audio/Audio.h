// Our mixer on SDL's audio callback: a fixed set of voices, each a clip playing from a given
// sample frame of the output (the audio clock), so a loop can be scheduled to start on the exact
// sample where an intro ends. When no device opens (headless, no sound card) the mixer still runs,
// clocked by real frame time, so playback state and the audio clock behave the same.
//
// Game code plays sound through AudioSource; this class is the machinery plus the audio clock.
#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class Audio final : public EngineSystem {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kVoices = 64;
    static constexpr int kOrder = -40;
    int order() const override { return kOrder; }
    void beginFrame() override;
    void endFrame() override;

    enum class Device {
        Open,  // SDL's default output; falls back to Virtual without one, or on the dummy driver
        Virtual,  // no device: the clock follows real frame time
        Manual,   // no device and no clock: tests call mix() themselves
    };
    explicit Audio(Device device = Device::Open);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The current engine's mixer, added on first use: on SDL's default output when the engine
    // has a window, else Virtual.
    static Audio& get();
    static Audio* find();

    // ---- The audio clock: seconds of sound mixed since the mixer started.
    double dspTime() const;
    int64_t dspFrame() const;
    bool hasDevice() const { return device_ != 0; }

    // ---- Master volume over everything.
    void setMasterVolume(float v);
    float masterVolume() const { return master_; }
    // Stereo spread of play-at-point: x at +-halfWidth pans fully; 0 turns panning off.
    void setPanWidth(float worldHalfWidth) { panWidth_ = worldHalfWidth; }
    float panWidth() const { return panWidth_; }

    // ---- Voices (AudioSource uses these). A voice id stays valid until the voice is reused.
    struct VoiceId {
        int index = -1;
        uint32_t gen = 0;
        explicit operator bool() const { return index >= 0; }
    };
    // Starts a clip at an output frame (now when startFrame is below the clock). Returns no voice
    // when all are busy (the quietest one-shot is not stolen: effects simply drop).
    VoiceId startVoice(ClipRef clip, int64_t startFrame, float volume, float pan, bool loop, uint32_t owner);
    void stopVoice(VoiceId v);
    // Stops every voice of an owner.
    void stopOwner(uint32_t owner);
    void setVoiceVolume(VoiceId v, float volume);
    void setOwnerVolume(uint32_t owner, float volume);
    void setVoiceLoop(VoiceId v, bool loop);
    // Started or scheduled, and not yet ended.
    bool voiceActive(VoiceId v) const;
    // The output frame at which the voice starts (or started).
    int64_t voiceStartFrame(VoiceId v) const;
    // Clip frames played so far.
    int64_t voicePosition(VoiceId v) const;
    int activeVoices() const;

    // Mixes the next frames of output into out (interleaved stereo) and advances the clock. The
    // SDL callback calls it; with Device::Manual tests call it to read what would be heard.
    void mix(float* out, int frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        int64_t startFrame = 0;
        int64_t pos = 0;
        float volume = 1.f;
        float current = 1.f;  // volume actually applied, ramped towards volume to avoid clicks
        float pan = 0.f;
        uint32_t owner = 0;
        uint32_t gen = 0;
        bool active = false;
        bool loop = false;
    };
    class Lock;
    friend class Lock;

    static void callback(void* self, uint8_t* stream, int len);
    Voice* voice(VoiceId v);
    const Voice* voice(VoiceId v) const;
    void reclaim();

    uint32_t device_ = 0;
    Device mode_;
    std::array<Voice, kVoices> voices_{};
    // The clips of the voices, held here on the main thread so the audio thread never frees one.
    std::array<ClipRef, kVoices> keep_{};
    int64_t framesMixed_ = 0;
    float master_ = 1.f;
    float panWidth_ = 0.f;
    uint32_t nextGen_ = 1;
    std::vector<float> scratch_;  // the virtual device mixes here
    double owedFrames_ = 0.0;
};

}  // namespace eng
