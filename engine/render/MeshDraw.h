#pragma once

#include "engine/core/Matrix4x4.h"

namespace engine {

class Material;
class Mesh;
class ShaderPropertySet;
class Texture2D;

// One sub-mesh drawn with one material, placed by a model matrix.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model = Matrix4x4::identity;
    // Values over the material's own (a renderer's property block), or null.
    const ShaderPropertySet* overrides = nullptr;
    // A skinned draw's matrices ("u_BoneMatrices", "u_BoneCount"), or null.
    const Texture2D* boneMatrices = nullptr;
    int boneCount = 0;
};

} // namespace engine
