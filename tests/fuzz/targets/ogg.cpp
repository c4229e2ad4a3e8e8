// Ogg Vorbis files. Contract: DecodeOggVorbis throws nothing but AudioLoadError; what it
// decodes is mono or stereo at a positive rate, in whole frames.
#include "engine/audio/AudioLoadError.h"
#include "engine/audio/DecodeOggVorbis.h"
#include "fuzz/FuzzTarget.h"

namespace {

void Run(std::span<const std::uint8_t> input)
{
    engine::PcmAudio pcm;
    try {
        pcm = engine::DecodeOggVorbis("fuzz.ogg", input);
    } catch (const engine::AudioLoadError&) {
        return;
    }
    FuzzTarget::Check(pcm.channels == 1 || pcm.channels == 2, "decoded audio is mono or stereo");
    FuzzTarget::Check(pcm.frequency > 0, "decoded audio has a positive rate");
    FuzzTarget::Check(pcm.samples.size() % static_cast<std::size_t>(pcm.channels) == 0, "whole frames");
}

const FuzzTarget::Registration registration("ogg", Run);

} // namespace
