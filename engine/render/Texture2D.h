#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/TextureFormat.h"

#include <cstdint>
#include <span>

namespace engine {

class Image;

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

// A GL texture, RGBA8 unless given another format. Pixels go in top row first, as images
// hold them, and texture coordinate (0, 0) is the bottom-left of the picture, as for a
// render target's colour. Creating, updating or setting it up leaves it bound to texture unit 0.
class Texture2D {
public:
    // Contents undefined until drawn into or updated.
    Texture2D(int width, int height, TextureFilter filter, TextureWrap wrap);
    Texture2D(int width, int height, TextureFormat format, TextureFilter filter, TextureWrap wrap);
    // rgba holds width * height * 4 bytes.
    Texture2D(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter, TextureWrap wrap);
    Texture2D(const Image& image, TextureFilter filter, TextureWrap wrap);

    // Replaces every pixel of an RGBA8 texture; the size stays.
    void Update(std::span<const std::uint8_t> rgba);
    // Replaces every texel of a float texture, width * height * 4 floats, bottom row first
    // (these hold data, not pictures).
    void Update(std::span<const float> rgba);
    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);

    // Binds to texture unit `unit` (0-based) and leaves that unit active.
    void Bind(int unit) const;

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    TextureFormat Format() const noexcept { return format_; }
    GLuint Name() const noexcept { return texture_.Name(); }

private:
    void CheckFormat(bool acceptable, const char* what) const;

    GlObject texture_;
    int width_;
    int height_;
    TextureFormat format_;
};

} // namespace engine
