#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded audio: 16-bit samples, interleaved by channel (mono or stereo).
struct PcmAudio {
    int channels = 1;
    int frequency = 0;
    std::vector<std::int16_t> samples;

    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
};

} // namespace engine
