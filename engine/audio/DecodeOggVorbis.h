#pragma once

#include "engine/audio/PcmAudio.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// Decodes a whole Ogg Vorbis stream (mono or stereo). Throws AudioLoadError naming `source`.
PcmAudio DecodeOggVorbis(std::string_view source, std::span<const std::uint8_t> bytes);

} // namespace engine
