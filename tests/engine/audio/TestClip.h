#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavBytes.h"

#include <memory>

inline std::shared_ptr<engine::AudioClip> MakeClip(std::uint16_t channels, std::uint32_t rate, const std::vector<std::int16_t>& samples)
{
    auto clip = std::make_shared<engine::AudioClip>("generated");
    clip->LoadFromBytes(wavbytes::PcmWav(channels, rate, samples));
    return clip;
}

// A mono clip holding one value, to read gains straight off the mix.
inline std::shared_ptr<engine::AudioClip> MakeConstantClip(std::uint32_t rate, double seconds, std::int16_t value)
{
    return MakeClip(1, rate, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), value));
}
