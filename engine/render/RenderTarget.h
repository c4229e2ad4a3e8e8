#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

// A framebuffer to draw into: an RGBA8 colour texture (bilinear, clamped) and a 24-bit depth buffer.
class RenderTarget {
public:
    RenderTarget(int width, int height);

    // Directs drawing here, with the viewport covering the whole target.
    void Bind() const;
    // The colour as an image, top row first; leaves this target bound.
    Image ReadPixels() const;

    const Texture2D& Color() const noexcept { return color_; }
    int Width() const noexcept { return color_.Width(); }
    int Height() const noexcept { return color_.Height(); }

private:
    Texture2D color_;
    GlObject depth_;
    GlObject framebuffer_;
};

} // namespace engine
