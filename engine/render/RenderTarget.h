#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/RenderTargetFormat.h"
#include "engine/render/Texture2D.h"

#include <optional>

namespace engine {

class Image;

// A framebuffer to draw into, cleared to transparent black (and depth 1) when made. Making
// one, and resolving one, leaves the framebuffer bindings, viewport, scissor test and write
// masks as they were, so it may happen in the middle of drawing elsewhere.
class RenderTarget {
public:
    // An RGBA8 colour texture (bilinear, clamped) and a 24-bit depth buffer.
    RenderTarget(int width, int height);
    // A format with no colour needs a depth texture; a multisampled one needs colour and no
    // depth texture (programming errors otherwise). Incomplete framebuffers throw runtime_error.
    explicit RenderTarget(const RenderTargetFormat& format);

    // Directs drawing here, with the viewport covering the whole target.
    void Bind() const;
    // The RGBA8 colour as an image, top row first; leaves this target bound.
    Image ReadPixels() const;
    // What shaders sample: the colour (resolved first when multisampled and drawn into since),
    // or the depth texture of a target without colour.
    const Texture2D& Sampled() const;

    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);

    const RenderTargetFormat& Format() const noexcept { return format_; }
    int Width() const noexcept { return format_.width; }
    int Height() const noexcept { return format_.height; }

private:
    bool Multisampled() const { return format_.samples > 1; }
    void AttachColor();
    void AttachDepth();
    void Resolve() const;
    Texture2D& SampledTexture();

    RenderTargetFormat format_;
    GlObject framebuffer_;
    // The colour texture; with samples, what the multisampled colour resolves into.
    std::optional<Texture2D> color_;
    std::optional<Texture2D> depthTexture_;
    GlObject colorBuffer_;
    GlObject depthBuffer_;
    GlObject resolveFramebuffer_;
    mutable bool unresolved_ = false;
};

} // namespace engine
