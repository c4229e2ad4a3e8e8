#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace engine {

namespace {

constexpr std::size_t BlockFrames = 1024;

} // namespace

SilentAudioBackend::SilentAudioBackend(AudioMixer& mixer) : mixer_(mixer), block_(BlockFrames * 2)
{
    mixer_.SetOutputFrequency(AudioMixer::DefaultFrequency);
}

void SilentAudioBackend::Advance(double realSeconds)
{
    if (!(realSeconds > 0.0)) {
        return;
    }
    pendingFrames_ += realSeconds * mixer_.OutputFrequency();
    // The tolerance keeps frame times that add up to a whole frame count from losing one to rounding.
    auto frames = static_cast<std::int64_t>(std::floor(pendingFrames_ + 1e-6));
    pendingFrames_ -= static_cast<double>(frames);
    while (frames > 0) {
        const auto blockFrames = static_cast<std::size_t>(std::min<std::int64_t>(frames, BlockFrames));
        mixer_.Mix(std::span<float>(block_).first(blockFrames * 2));
        frames -= static_cast<std::int64_t>(blockFrames);
    }
}

} // namespace engine
