#pragma once

#include <GLES3/gl3.h>

namespace engine {

// Attribute locations every shader declares with layout(location = N), so a mesh's
// vertex arrays work with any shader.
enum class VertexAttribute : GLuint {
    Position = 0,
    Normal = 1,
    Color = 2,
    TexCoord0 = 3,
    TexCoord1 = 4,
    // Up to four bones a vertex follows, as floats, and their weights.
    BoneIndices = 5,
    BoneWeights = 6,
};

} // namespace engine
