/*
 * Keeps an RGBA8 picture as one packed byte vector and moves it to and from PNG files. Both
 * constructors tie the vector's length to the size, and At and Set find their bytes through
 * Offset, which rejects coordinates outside the picture. Wrong sizes and coordinates throw
 * ProgrammingError, while failed file access throws runtime_error.
 */
#include "engine/render/Image.h"

#include "engine/assets/PngDecoder.h"
#include "engine/assets/PngEncoder.h"
#include "engine/core/ProgrammingError.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr int kChannels = 4;

std::size_t ByteCount(int width, int height)
{
    if (width <= 0 || height <= 0) {
        throw ProgrammingError("an image needs a positive size, not " + std::to_string(width) + "x" +
                               std::to_string(height));
    }
    // Widened before multiplying because the product can exceed int: 40000x40000 needs
    // 6,400,000,000 bytes.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
}

} // namespace

Image::Image(int width, int height) : width_(width), height_(height), bytes_(ByteCount(width, height), 0) {}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), bytes_(std::move(rgba))
{
    // A 2x2 image needs exactly 16 bytes. ByteCount also rejects a zero or negative size here,
    // even when the vector is empty.
    if (bytes_.size() != ByteCount(width, height)) {
        throw ProgrammingError("an image of " + std::to_string(width) + "x" + std::to_string(height) +
                               " needs " + std::to_string(ByteCount(width, height)) + " bytes, not " +
                               std::to_string(bytes_.size()));
    }
}

Image Image::ReadPng(const std::filesystem::path& path)
{
    const BytesReadResult read = Files::ReadAllBytes(path);
    if (!read.succeeded) {
        throw std::runtime_error("cannot read image " + path.string() + ": " + read.error);
    }
    return PngDecoder::Decode(read.contents, path.string());
}

void Image::WritePng(const std::filesystem::path& path) const
{
    // Encoding finishes before the write starts, so if it throws, the file is not touched.
    const FileWriteResult written = Files::WriteAllBytes(path, PngEncoder::Encode(*this));
    if (!written.succeeded) {
        throw std::runtime_error("cannot write image " + path.string() + ": " + written.error);
    }
}

Image::Pixel Image::At(int x, int y) const
{
    Pixel pixel;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(Offset(x, y)), kChannels, pixel.begin());
    return pixel;
}

void Image::Set(int x, int y, Pixel pixel)
{
    std::copy(pixel.begin(), pixel.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(Offset(x, y)));
}

void Image::FlipVertically()
{
    const auto rowBytes = static_cast<std::ptrdiff_t>(width_) * kChannels;
    auto top = bytes_.begin();
    auto bottom = bytes_.end() - rowBytes;
    // Swaps in place, working inwards from both ends. With 3 rows, 0 and 2 are swapped and the
    // middle one stays; with 4, the pairs are 0 and 3, then 1 and 2.
    for (; top < bottom; top += rowBytes, bottom -= rowBytes) {
        std::swap_ranges(top, top + rowBytes, bottom);
    }
}

std::size_t Image::Offset(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw ProgrammingError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                               std::to_string(width_) + "x" + std::to_string(height_) + " image");
    }
    // Rows follow one another without padding: in an image 3 wide, pixel (2, 1) starts at (1 * 3 +
    // 2) * 4 = 20.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           kChannels;
}

} // namespace engine
