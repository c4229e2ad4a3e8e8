#pragma once

#include "engine/render/Texture2D.h"
#include "engine/render/TextureFormat.h"

#include <optional>

namespace engine {

// What a render target keeps of the depth its draws test against.
enum class RenderTargetDepth {
    None,
    // A 24-bit renderbuffer with 8 bits of stencil: tested against, never sampled.
    Buffer,
    // A 24-bit texture that shaders can sample afterwards (single-sampled targets only).
    Texture,
};

// The storage of a render target. With more than one sample, drawing goes to multisampled
// renderbuffers whose colour is resolved into a single-sampled texture before it is sampled.
struct RenderTargetFormat {
    int width = 1;
    int height = 1;
    // None for a target of depth alone, whose depth is then a texture.
    std::optional<TextureFormat> color = TextureFormat::RGBA8;
    RenderTargetDepth depth = RenderTargetDepth::Buffer;
    int samples = 1;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
};

} // namespace engine
