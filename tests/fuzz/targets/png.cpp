// PNG files. Contract: PngDecoder::Decode throws nothing but std::runtime_error; what it
// decodes has pixels, four bytes each.
#include <stdexcept>

#include "engine/assets/PngDecoder.h"
#include "fuzz/FuzzTarget.h"

namespace {

void Run(std::span<const std::uint8_t> input)
{
    try {
        const engine::Image image = engine::PngDecoder::Decode(input, "fuzz.png");
        FuzzTarget::Check(image.Width() > 0 && image.Height() > 0, "a decoded picture has pixels");
        FuzzTarget::Check(image.Bytes().size() == static_cast<std::size_t>(image.Width()) * image.Height() * 4,
                          "four bytes a pixel");
    } catch (const std::runtime_error&) {
    }
}

const FuzzTarget::Registration registration("png", Run);

} // namespace
