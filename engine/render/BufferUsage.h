#pragma once

#include <GLES3/gl3.h>

namespace engine {

// How often a buffer's contents change; a hint the driver uses to place it.
enum class BufferUsage : GLenum {
    Static = GL_STATIC_DRAW,
    Dynamic = GL_DYNAMIC_DRAW,
};

} // namespace engine
