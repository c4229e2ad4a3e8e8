#include "engine/assets/PngDecoder.h"

#include <stb_image.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {
constexpr int kChannels = 4;
}

Image PngDecoder::Decode(std::span<const std::uint8_t> bytes, std::string_view source)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::runtime_error(std::string(source) + " is too large to decode");
    }
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channelsInFile, kChannels),
        stbi_image_free);
    if (!pixels) {
        throw std::runtime_error("cannot decode " + std::string(source) + ": " + stbi_failure_reason());
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    return Image(width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + count));
}

} // namespace engine
