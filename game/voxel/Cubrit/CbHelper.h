#pragma once

#include <memory>

#include "engine/core/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Cubrit {

// Small services of the voxelizer.
class CbHelper {
public:
    static constexpr const char* DEFAULT_VOXEL_MESH_PATH = "DefaultVoxelCube";

    // A copy of the texture's pixels that the voxelizer may read and drop.
    static std::shared_ptr<engine::Texture> GetTexture2D(const engine::Texture& texture);
    static std::shared_ptr<engine::Mesh> GetDefaultVoxelMesh();
    static std::shared_ptr<engine::Material> GetDefaultVoxelMaterial();
    static float GetMax(float a, float b, float c);
};

} // namespace Cubrit
