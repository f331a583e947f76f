/*
 * Mixes a fixed set of voices into stereo float output and counts the frames mixed, which is the
 * audio clock. mix() is driven by SDL's audio thread when a device is open, and by beginFrame()
 * from real elapsed time in Virtual mode. The public methods reach voices under Lock, while mix()
 * takes no lock itself. Voices point at their clips with raw pointers; keep_ owns the references,
 * and endFrame() releases those of voices that have ended.
 */
#include "engine/audio/Audio.h"

#include "engine/Log.h"
#include "engine/platform/SoundLibraryMessages.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace eng {

namespace {
// Volume changes are spread over this many frames (about 3 ms) so fades do not click.
constexpr int kRampFrames = 128;
}  // namespace

// Holds the audio thread off while the main thread changes voices.
class Audio::Lock {
public:
    explicit Lock(const Audio& a) : dev_(a.device_) {
        // SDL holds this same lock around the callback, which is why mix() needs none. Without a
        // device there is no second thread, and the lock does nothing.
        if (dev_) SDL_LockAudioDevice(dev_);
    }
    ~Lock() {
        if (dev_) SDL_UnlockAudioDevice(dev_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    uint32_t dev_;
};

Audio::Audio(Device device) : mode_(device) {
    if (device != Device::Open) return;
    platform::routeSoundLibraryMessagesToLog();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("audio: no audio system ({}); playing silently", SDL_GetError());
        // Each failure here falls back to Virtual, so voices still advance and end, only unheard.
        mode_ = Device::Virtual;
        return;
    }
    // The dummy output plays into nothing: its thread would only sleep a buffer's length and wake
    // to call the mixer, 43 times a second. Mixing on the frame's clock is the same to the game.
    if (const char* d = SDL_GetCurrentAudioDriver(); d && std::string_view(d) == "dummy") {
        mode_ = Device::Virtual;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &Audio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device wants; our clips stay at one rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log::warning("audio: the output device did not open ({}); playing silently", SDL_GetError());
        mode_ = Device::Virtual;
        return;
    }
    log::info("audio: {} at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", have.freq);
    // SDL opens a device paused. The callback starts here, once device_ is set and Lock can work.
    SDL_PauseAudioDevice(device_, 0);
}

Audio::~Audio() {
    if (device_) {
        // Closing ends the callback before the voices and clips it reads are destroyed.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

Audio& Audio::get() {
    Engine& e = Engine::current();
    if (auto* s = e.getSystem<Audio>()) return *s;
    // Only a game in a window is heard: tools and tests mix silently and never touch the sound
    // system (which, on a machine without sound, prints its own complaints to the terminal).
    const RenderSystem* rs = e.getSystem<RenderSystem>();
    // The mode is chosen once: a window made after the first get() does not switch the sound on.
    return e.addSystem<Audio>(rs && rs->window() ? Device::Open : Device::Virtual);
}

Audio* Audio::find() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().getSystem<Audio>();
}

void Audio::callback(void* self, uint8_t* stream, int len) {
    // SDL gives the length in bytes. Two channels of 4-byte floats make 8 bytes a frame, so 8192
    // bytes are 1024 frames.
    static_cast<Audio*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * kChannels));
}

// ---------------------------------------------------------------- clock

double Audio::dspTime() const { return static_cast<double>(dspFrame()) / kFrequency; }

int64_t Audio::dspFrame() const {
    Lock l(*this);
    // Grows by a whole buffer at a time, so reads between two mixes give the same frame.
    return framesMixed_;
}

void Audio::setMasterVolume(float v) {
    Lock l(*this);
    // Not ramped, unlike a voice's volume: the next mix uses it in full.
    master_ = std::clamp(v, 0.f, 1.f);
}

void Audio::beginFrame() {
    if (mode_ != Device::Virtual) return;
    // No device: mix as much as real time says was played, so voices end when they would.
    owedFrames_ += Engine::current().time().unscaledDeltaTimeAsDouble() * kFrequency;
    // The fraction is carried over: 735.6 owed frames mix 735 and leave 0.6. The small addition
    // keeps a sum that rounding left just under a whole number from coming out one frame short.
    const int n = static_cast<int>(std::floor(owedFrames_ + 1e-6));
    if (n <= 0) return;
    owedFrames_ -= n;
    if (scratch_.size() < static_cast<size_t>(n) * kChannels) scratch_.resize(static_cast<size_t>(n) * kChannels);
    mix(scratch_.data(), n);
}

void Audio::endFrame() { reclaim(); }

void Audio::reclaim() {
    Lock l(*this);
    for (int i = 0; i < kVoices; ++i) {
        // mix() only clears active when a clip runs out, so the reference is dropped here, on the
        // main thread and under the lock.
        if (!voices_[i].active && keep_[i]) keep_[i].reset();
    }
}

// ---------------------------------------------------------------- voices

Audio::Voice* Audio::voice(VoiceId v) {
    if (v.index < 0 || v.index >= kVoices) return nullptr;
    Voice& x = voices_[static_cast<size_t>(v.index)];
    // Slots are reused, and the generation tells an old id from the voice now there: slot 3,
    // generation 7 finds nothing once slot 3 runs as generation 8. The pointer is good only while
    // the caller holds the Lock.
    return (x.active && x.gen == v.gen) ? &x : nullptr;
}

const Audio::Voice* Audio::voice(VoiceId v) const {
    if (v.index < 0 || v.index >= kVoices) return nullptr;
    const Voice& x = voices_[static_cast<size_t>(v.index)];
    return (x.active && x.gen == v.gen) ? &x : nullptr;
}

Audio::VoiceId Audio::startVoice(ClipRef clip, int64_t startFrame, float volume, float pan, bool loop, uint32_t owner) {
    // A looping clip without frames would make mix() rewind and read a sample that is not there.
    if (!clip || clip->frames() == 0) return {};
    // mix() takes one clip frame per output frame and does not resample, so another rate would
    // play at the wrong speed and pitch.
    if (clip->frequency() != kFrequency) {
        log::warning("audio: clip '{}' is at {} Hz, not {}; not played", clip->name(), clip->frequency(), kFrequency);
        return {};
    }
    Lock l(*this);
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (v.active) continue;
        // Keeps the clip alive for the raw pointer below, and replaces the reference of an ended
        // voice not yet reclaimed.
        keep_[static_cast<size_t>(i)] = clip;
        v = Voice{};
        v.clip = clip.get();
        // A start already past moves to the next frame to be mixed, so the clip plays from its
        // beginning.
        v.startFrame = std::max(startFrame, framesMixed_);
        // Both are set, so a new voice starts at its volume with no ramp.
        v.volume = v.current = std::max(0.f, volume);
        v.pan = std::clamp(pan, -1.f, 1.f);
        v.loop = loop;
        v.owner = owner;
        v.gen = nextGen_++;
        if (nextGen_ == 0) nextGen_ = 1;
        v.active = true;
        return {i, v.gen};
    }
    log::warning("audio: all {} voices busy; '{}' dropped", kVoices, clip->name());
    return {};
}

void Audio::stopVoice(VoiceId id) {
    Lock l(*this);
    // Cuts the voice at the next mix, without a ramp.
    if (Voice* v = voice(id)) v->active = false;
}

void Audio::stopOwner(uint32_t owner) {
    Lock l(*this);
    for (auto& v : voices_) {
        // Voices still waiting for their start frame are active too, so this cancels them as well.
        if (v.active && v.owner == owner) v.active = false;
    }
}

void Audio::setVoiceVolume(VoiceId id, float volume) {
    Lock l(*this);
    // Sets only the target, which mix() ramps towards. There is no upper limit here; the finished
    // sum is clamped instead.
    if (Voice* v = voice(id)) v->volume = std::max(0.f, volume);
}

void Audio::setOwnerVolume(uint32_t owner, float volume) {
    Lock l(*this);
    for (auto& v : voices_) {
        if (v.active && v.owner == owner) v.volume = std::max(0.f, volume);
    }
}

void Audio::setVoiceLoop(VoiceId id, bool loop) {
    Lock l(*this);
    // Turning the loop off lets the current pass play to its end.
    if (Voice* v = voice(id)) v->loop = loop;
}

bool Audio::voiceActive(VoiceId id) const {
    Lock l(*this);
    return voice(id) != nullptr;
}

int64_t Audio::voiceStartFrame(VoiceId id) const {
    Lock l(*this);
    const Voice* v = voice(id);
    // The frame after startVoice() moved a past start forward; 0 once the voice has ended.
    return v ? v->startFrame : 0;
}

int64_t Audio::voicePosition(VoiceId id) const {
    Lock l(*this);
    const Voice* v = voice(id);
    return v ? v->pos : 0;
}

int Audio::activeVoices() const {
    Lock l(*this);
    int n = 0;
    for (auto& v : voices_) n += v.active ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- mixing

void Audio::mix(float* out, int frames) {
    // Voices are added onto the buffer, so it must begin silent.
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    const int64_t first = framesMixed_;
    for (auto& v : voices_) {
        if (!v.active || !v.clip) continue;
        if (v.startFrame >= first + frames) continue;  // scheduled later
        const AudioClip& c = *v.clip;
        const int64_t length = c.frames();
        const float* data = c.data();
        const int ch = c.channels();
        // Panning only turns down the far side: pan 0.5 gives left 0.5 and right 1, and pan 0
        // leaves both at 1.
        const float left = v.pan > 0.f ? 1.f - v.pan : 1.f;
        const float right = v.pan < 0.f ? 1.f + v.pan : 1.f;
        // A start inside this buffer is placed to the frame: with first at 1000 and a start at
        // 1100, the voice begins at i = 100.
        int i = static_cast<int>(std::max<int64_t>(0, v.startFrame - first));
        const float from = v.current, to = v.volume;
        int played = 0;
        for (; i < frames; ++i) {
            // Rewinding inside the loop joins the passes without a gap, even when a short clip
            // repeats several times in one buffer.
            if (v.pos >= length) {
                if (!v.loop) break;
                v.pos = 0;
            }
            // From 0 to 1 the first frame gets 1/128 and the 128th the full target.
            const float vol =
                (from == to || played >= kRampFrames) ? to : from + (to - from) * static_cast<float>(played + 1) / kRampFrames;
            const float gain = vol * master_;
            const size_t at = static_cast<size_t>(v.pos) * static_cast<size_t>(ch);
            const float l = data[at];
            const float r = ch == 2 ? data[at + 1] : l;
            out[2 * i] += l * gain * left;
            out[2 * i + 1] += r * gain * right;
            ++v.pos;
            ++played;
        }
        // A buffer shorter than the ramp leaves it part way: 64 frames from 0 to 1 store 0.5, and
        // the next mix ramps on from there.
        v.current = (from == to || played >= kRampFrames) ? to : from + (to - from) * static_cast<float>(played) / kRampFrames;
        // Tested after the loop, so a clip ending exactly with the buffer frees its slot now and
        // not one mix later.
        if (!v.loop && v.pos >= length) v.active = false;
    }
    // Several voices together can pass full scale, so the sum is limited once all are in.
    for (int k = 0; k < frames * kChannels; ++k) out[k] = std::clamp(out[k], -1.f, 1.f);
    // Advances with no voice playing too, so the clock does not stop in silence.
    framesMixed_ += frames;
}

}  // namespace eng
