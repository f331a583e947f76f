// A sound held in memory as float samples at the mixer's rate, mono or interleaved stereo. Clips
// are shared (ClipRef) so one playing on the audio thread stays alive while anything holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int64_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(frames_) / frequency_; }
    const float* data() const { return samples_.data(); }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    int64_t frames_;
    std::vector<float> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A mono clip at the mixer's rate from samples in [-1, 1].
ClipRef makeClip(std::string name, std::vector<float> mono);

}  // namespace eng
