// A sound clip: mono 16-bit samples at one sample rate, kept by name in the audio module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct SoundClip {
    std::string name;
    int sampleRate = 22050;        ///< samples per second
    std::vector<int16_t> samples;  ///< mono

    /// Seconds the clip lasts at normal pitch.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace eng
