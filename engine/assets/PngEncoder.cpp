/*
 * Encodes an Image into a PNG held in memory: the context is set to write to its own buffer, given
 * the header and then all pixels at once, and the result is copied into a vector.
 */
#include "engine/assets/PngEncoder.h"

#include "engine/assets/PngContext.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

void Check(int error)
{
    if (error != 0) {
        throw std::runtime_error(std::string("cannot encode PNG: ") + spng_strerror(error));
    }
}

struct BufferFree {
    void operator()(void* buffer) const { std::free(buffer); }
};

} // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const Image& image)
{
    const PngContext context = MakePngContext(SPNG_CTX_ENCODER);
    Check(spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1));
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.Width());
    header.height = static_cast<std::uint32_t>(image.Height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    Check(spng_set_ihdr(context.get(), &header));
    const std::span<const std::uint8_t> pixels = image.Bytes();
    // SPNG_FMT_PNG says the pixels are already laid out as the header declares, four bytes each;
    // finalizing writes the end of the file, so the buffer is complete.
    Check(spng_encode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE));
    std::size_t size = 0;
    int error = 0;
    // The library hands this buffer over to the caller, to be released with free, so freeing the
    // context does not cover it.
    const std::unique_ptr<void, BufferFree> buffer(spng_get_png_buffer(context.get(), &size, &error));
    Check(error);
    const auto* begin = static_cast<const std::uint8_t*>(buffer.get());
    return std::vector<std::uint8_t>(begin, begin + size);
}

} // namespace engine
