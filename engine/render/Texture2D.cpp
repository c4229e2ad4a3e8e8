/*
 * Creates GL textures and fills them with bytes or floats. Every constructor ends in the one that
 * takes a format, which allocates storage and sets the sampling; those given pixels then upload
 * them through Update. Both uploads check format and size before touching GL, and show
 * FrameCapture the same data GL receives. Each step binds the texture to unit 0 first, replacing
 * whatever was bound there.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/ProgrammingError.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace engine {

namespace {

// Values per texel: a 2x2 texture takes 16 bytes or 16 floats.
constexpr std::size_t kChannels = 4;

bool IsFloat(TextureFormat format)
{
    return format == TextureFormat::RGBA16F || format == TextureFormat::RGBA32F;
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFilter filter, TextureWrap wrap)
    : Texture2D(width, height, TextureFormat::RGBA8, filter, wrap)
{
}

Texture2D::Texture2D(int width, int height, TextureFormat format, TextureFilter filter, TextureWrap wrap)
    : texture_(GlObject::NewTexture()), width_(width), height_(height), format_(format)
{
    if (width <= 0 || height <= 0) {
        throw ProgrammingError("a texture needs a positive size, not " + std::to_string(width) + "x" +
                               std::to_string(height));
    }
    const GlPixelFormat gl = GlFormatOf(format_);
    Bind(0);
    // Null data allocates storage without filling it. Only level 0 exists, so the filter set next
    // matters: GL's default minifying filter expects mipmaps, and the texture would be incomplete
    // with it.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internalFormat), width_, height_, 0, gl.format, gl.type,
                 nullptr);
    SetFilter(filter);
    SetWrap(wrap);
}

Texture2D::Texture2D(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter,
                     TextureWrap wrap)
    : Texture2D(width, height, filter, wrap)
{
    // The delegated constructor has finished by now, so if this throws, the destructor still runs
    // and texture_ is cleaned up.
    Update(rgba);
}

Texture2D::Texture2D(const Image& image, TextureFilter filter, TextureWrap wrap)
    : Texture2D(image.Width(), image.Height(), image.Bytes(), filter, wrap)
{
}

void Texture2D::Update(std::span<const std::uint8_t> rgba)
{
    CheckFormat(format_ == TextureFormat::RGBA8, "bytes");
    const std::size_t expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * kChannels;
    if (rgba.size() != expected) {
        throw ProgrammingError("a " + std::to_string(width_) + "x" + std::to_string(height_) + " texture needs " +
                               std::to_string(expected) + " bytes, not " + std::to_string(rgba.size()));
    }
    // The caller's pixels are read-only and top row first, while GL takes the first row as the
    // bottom one, so a copy is flipped.
    Image bottomRowFirst(width_, height_, std::vector<std::uint8_t>(rgba.begin(), rgba.end()));
    bottomRowFirst.FlipVertically();
    Bind(0);
    // Unpack alignment is context state that outlasts this call, so each upload sets its own
    // instead of relying on what an earlier one left.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (FrameCapture::Recording()) {
        FrameCapture::OnTextureUpload(width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                                      std::as_bytes(std::span<const std::uint8_t>(bottomRowFirst.Bytes())));
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                    bottomRowFirst.Bytes().data());
}

void Texture2D::Update(std::span<const float> rgba)
{
    CheckFormat(IsFloat(format_), "floats");
    const std::size_t expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * kChannels;
    if (rgba.size() != expected) {
        throw ProgrammingError("a " + std::to_string(width_) + "x" + std::to_string(height_) + " texture needs " +
                               std::to_string(expected) + " floats, not " + std::to_string(rgba.size()));
    }
    // No flip here: float data already comes bottom row first.
    Bind(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (FrameCapture::Recording()) {
        FrameCapture::OnTextureUpload(width_, height_, GL_RGBA, GL_FLOAT, std::as_bytes(rgba));
    }
    // Floats go in for RGBA16F too; GL converts them to halves as it stores them.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_FLOAT, rgba.data());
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
    // glBindTexture acts on the active unit, so the unit has to be chosen first.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture_.Name());
}

void Texture2D::CheckFormat(bool acceptable, const char* what) const
{
    // Depth24 passes neither caller's test, so a depth texture can't be filled through Update.
    if (!acceptable) {
        throw ProgrammingError(std::string("this texture's format takes no ") + what);
    }
}

} // namespace engine
