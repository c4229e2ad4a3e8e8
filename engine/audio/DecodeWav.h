#pragma once

#include "engine/audio/PcmAudio.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// Decodes a RIFF WAVE file of 16-bit integer PCM, mono or stereo, at any sample rate.
// Chunks other than fmt and data are skipped. Throws AudioLoadError naming `source`.
PcmAudio DecodeWav(std::string_view source, std::span<const std::uint8_t> bytes);

} // namespace engine
