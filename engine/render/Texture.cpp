/*
 * Keeps a picture in memory with its top row first while callers count rows from the bottom. Pixel
 * reads and writes turn y over on the way to the image. Writes change memory alone; Apply raises
 * the version, which tells a holder of an uploaded copy that it is out of date.
 */
#include "engine/render/Texture.h"

#include "engine/core/Color32.h"
#include "engine/core/ProgrammingError.h"

#include <string>

namespace engine {

Texture::Texture(int width, int height) : Texture(Image(width, height)) {}

Texture::Texture(Image image) : pixels_(std::move(image)) {}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& path)
{
    auto texture = std::make_shared<Texture>(Image::ReadPng(path));
    texture->name = path.stem().string();
    return texture;
}

Color Texture::GetPixel(int x, int y) const
{
    const Image::Pixel pixel = pixels_.At(x, ImageRow(y));
    return Color32(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Texture::SetPixel(int x, int y, const Color& color)
{
    // Stored as bytes, so a colour read back can differ slightly from the one set.
    const Color32 bytes(color);
    pixels_.Set(x, ImageRow(y), {bytes.r, bytes.g, bytes.b, bytes.a});
}

void Texture::SetPixels(std::span<const Color> colors)
{
    const auto expected = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    // Checked before the first write, so a wrong count leaves the picture untouched.
    if (colors.size() != expected) {
        throw ProgrammingError("a " + std::to_string(Width()) + "x" + std::to_string(Height()) + " texture needs " +
                               std::to_string(expected) + " colours, not " + std::to_string(colors.size()));
    }
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            SetPixel(x, y, colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) +
                                  static_cast<std::size_t>(x)]);
        }
    }
}

void Texture::Apply()
{
    ++version_;
}

} // namespace engine
