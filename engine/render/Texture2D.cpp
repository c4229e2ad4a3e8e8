#include "engine/render/Texture2D.h"

#include "engine/core/ProgrammingError.h"
#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

} // namespace

Texture2D::Texture2D(int width, int height, TextureFilter filter, TextureWrap wrap)
    : texture_(GlObject::NewTexture()), width_(width), height_(height)
{
    if (width <= 0 || height <= 0) {
        throw ProgrammingError("a texture needs a positive size, not " + std::to_string(width) + "x" +
                               std::to_string(height));
    }
    Bind(0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetFilter(filter);
    SetWrap(wrap);
}

Texture2D::Texture2D(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter,
                     TextureWrap wrap)
    : Texture2D(width, height, filter, wrap)
{
    Update(rgba);
}

Texture2D::Texture2D(const Image& image, TextureFilter filter, TextureWrap wrap)
    : Texture2D(image.Width(), image.Height(), image.Bytes(), filter, wrap)
{
}

void Texture2D::Update(std::span<const std::uint8_t> rgba)
{
    const std::size_t expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * kBytesPerPixel;
    if (rgba.size() != expected) {
        throw ProgrammingError("a " + std::to_string(width_) + "x" + std::to_string(height_) + " texture needs " +
                               std::to_string(expected) + " bytes, not " + std::to_string(rgba.size()));
    }
    Image bottomRowFirst(width_, height_, std::vector<std::uint8_t>(rgba.begin(), rgba.end()));
    bottomRowFirst.FlipVertically();
    Bind(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                    bottomRowFirst.Bytes().data());
}

void Texture2D::SetFilter(TextureFilter filter)
{
    const GLint mode = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    Bind(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

void Texture2D::SetWrap(TextureWrap wrap)
{
    const GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    Bind(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

void Texture2D::Bind(int unit) const
{
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture_.Name());
}

} // namespace engine
