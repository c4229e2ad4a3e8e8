/*
 * Turns PNG bytes into an 8-bit RGBA Image. The signature is checked first, then the header's
 * width and height, and the pixel buffer is allocated only once both have passed. Library calls
 * that return an error code go through Check, which turns a failure into an exception naming the
 * source.
 */
#include "engine/assets/PngDecoder.h"

#include "engine/assets/PngContext.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Text and other side chunks are kept in memory while decoding; pictures here carry none
// worth more than this.
constexpr std::size_t kSideChunkMemory = 8 * 1024 * 1024;

[[noreturn]] void Fail(std::string_view source, const std::string& reason)
{
    throw std::runtime_error("cannot decode " + std::string(source) + ": " + reason);
}

void Check(std::string_view source, int error)
{
    if (error != 0) {
        Fail(source, spng_strerror(error));
    }
}

bool HasSignature(std::span<const std::uint8_t> bytes)
{
    // The length is tested first, since std::equal reads eight bytes from the span.
    return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

bool IsTooLarge(const spng_ihdr& header)
{
    // The product is taken in 64 bits. Both limits matter: 8192 x 8192 passes the side limit but
    // has 67,108,864 pixels, over the 64,000,000 allowed.
    return header.width > PngDecoder::MaxSide || header.height > PngDecoder::MaxSide ||
           std::uint64_t{header.width} * header.height > PngDecoder::MaxPixels;
}

} // namespace

Image PngDecoder::Decode(std::span<const std::uint8_t> bytes, std::string_view source)
{
    if (!HasSignature(bytes)) {
        Fail(source, "not a PNG");
    }
    const PngContext context = MakePngContext(0);
    Check(source, spng_set_png_buffer(context.get(), bytes.data(), bytes.size()));
    Check(source, spng_set_chunk_limits(context.get(), bytes.size(), kSideChunkMemory));
    spng_ihdr header{};
    Check(source, spng_get_ihdr(context.get(), &header));
    if (IsTooLarge(header)) {
        Fail(source, "too large: " + std::to_string(header.width) + " x " + std::to_string(header.height));
    }
    std::size_t size = 0;
    Check(source, spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size));
    std::vector<std::uint8_t> rgba(size);
    // SPNG_DECODE_TRNS applies a tRNS chunk's transparency to the alpha channel, which would
    // otherwise come out opaque.
    Check(source, spng_decode_image(context.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
    return Image(static_cast<int>(header.width), static_cast<int>(header.height), std::move(rgba));
}

} // namespace engine
