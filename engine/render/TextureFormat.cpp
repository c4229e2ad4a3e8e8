/*
 * Maps each texture format to the GL enums for its storage and transfers.
 */
#include "engine/render/TextureFormat.h"

namespace engine {

GlPixelFormat GlFormatOf(TextureFormat format)
{
    switch (format) {
    case TextureFormat::RGBA16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case TextureFormat::RGBA32F: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    case TextureFormat::Depth24: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    // Falls to the return below, which also answers for values outside the enum.
    case TextureFormat::RGBA8: break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

} // namespace engine
