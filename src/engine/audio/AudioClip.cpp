/*
 * Builds clips: the constructor clamps channels and rate and counts the frames, and makeClip wraps
 * mono samples in a shared immutable clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"

#include <algorithm>

namespace eng {

// Members initialise in declaration order, so frames_ uses the clamped channels_ and reads
// samples.size() before the move empties it.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(1, frequency)),
      frames_(static_cast<int64_t>(samples.size()) / channels_),
      samples_(std::move(samples)) {}

ClipRef makeClip(std::string name, std::vector<float> mono) {
    return std::make_shared<const AudioClip>(std::move(name), 1, Audio::kFrequency, std::move(mono));
}

}  // namespace eng
