#pragma once

#include "engine/render/RenderTextureFormat.h"

namespace engine {

// The shape of a render texture. Every render texture is two-dimensional, without mipmaps,
// in linear colour (no sRGB conversion).
struct RenderTextureDescriptor {
    RenderTextureDescriptor() = default;
    RenderTextureDescriptor(int width, int height, RenderTextureFormat colorFormat = RenderTextureFormat::RGBA8,
                            int depthBufferBits = 0)
        : width(width), height(height), colorFormat(colorFormat), depthBufferBits(depthBufferBits)
    {
    }

    int width = 0;
    int height = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::RGBA8;
    // 0 for none; any positive count gives a 24-bit depth buffer.
    int depthBufferBits = 0;
    // Anti-aliasing samples per pixel (1 for none), at most what the context allows.
    int msaaSamples = 1;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

} // namespace engine
