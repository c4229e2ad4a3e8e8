#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

// Decodes PNG files already in memory (the resource layer reads files itself, possibly
// asynchronously). Only PNG: the header is read and checked before anything is allocated.
class PngDecoder {
public:
    static constexpr std::uint32_t MaxSide = 8192;
    static constexpr std::uint64_t MaxPixels = 64'000'000;

    // Throws std::runtime_error naming `source` and the reason when the bytes are no PNG it
    // can read ("not a PNG", "too large: W x H", or the PNG library's message).
    static Image Decode(std::span<const std::uint8_t> bytes, std::string_view source);
};

} // namespace engine
