#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Encodes pictures as PNG files (8-bit RGBA), with the same library PngDecoder reads them with.
class PngEncoder {
public:
    // Throws std::runtime_error with the PNG library's message when encoding fails.
    static std::vector<std::uint8_t> Encode(const Image& image);
};

} // namespace engine
