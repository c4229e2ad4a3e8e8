#pragma once

#include <GLES3/gl3.h>

namespace engine {

// How a GL texture or renderbuffer stores its texels. RGBA8 is the only colour format every
// GLES 3.0 context can both render to and filter; half and full floats can be rendered to
// only with EXT_color_buffer_half_float or EXT_color_buffer_float, and full floats are
// filtered only with OES_texture_float_linear. Depth24 holds depth alone and is never filtered.
enum class TextureFormat { RGBA8, RGBA16F, RGBA32F, Depth24 };

// The GL names of a format: what storage is made with and what uploads and clears pass.
struct GlPixelFormat {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
};

GlPixelFormat GlFormatOf(TextureFormat format);

} // namespace engine
