#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

// Decodes PNG files already in memory (the resource layer reads files itself, possibly
// asynchronously).
class PngDecoder {
public:
    // Throws std::runtime_error naming `source` when the bytes are no picture it can read.
    static Image Decode(std::span<const std::uint8_t> bytes, std::string_view source);
};

} // namespace engine
