// WAV files. Contract: DecodeWav throws nothing but AudioLoadError; what it decodes is mono
// or stereo at a positive rate, whole frames, no more of them than the file has bytes for.
#include "engine/audio/AudioLoadError.h"
#include "engine/audio/DecodeWav.h"
#include "fuzz/FuzzTarget.h"

namespace {

void Run(std::span<const std::uint8_t> input)
{
    engine::PcmAudio pcm;
    try {
        pcm = engine::DecodeWav("fuzz.wav", input);
    } catch (const engine::AudioLoadError&) {
        return;
    }
    FuzzTarget::Check(pcm.channels == 1 || pcm.channels == 2, "decoded audio is mono or stereo");
    FuzzTarget::Check(pcm.frequency > 0, "decoded audio has a positive rate");
    FuzzTarget::Check(pcm.samples.size() % static_cast<std::size_t>(pcm.channels) == 0, "whole frames");
    FuzzTarget::Check(pcm.samples.size() * 2 <= input.size(), "no more samples than the file holds");
}

const FuzzTarget::Registration registration("wav", Run);

} // namespace
