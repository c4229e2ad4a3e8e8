/*
 * Copies textures, supplies the default voxel mesh and material, and picks the largest of three
 * numbers for the voxelizer.
 */
#include "game/voxel/Cubrit/CbHelper.h"

#include <algorithm>

#include "engine/assets/Resources.h"

namespace Cubrit {

std::shared_ptr<engine::Texture> CbHelper::GetTexture2D(const engine::Texture& texture)
{
    auto copy = std::make_shared<engine::Texture>(texture.Pixels());
    // The copy is built from the pixels alone, so the name and the filter and wrap modes are
    // carried over here.
    copy->name = texture.name;
    copy->filterMode = texture.filterMode;
    copy->wrapMode = texture.wrapMode;
    return copy;
}

std::shared_ptr<engine::Mesh> CbHelper::GetDefaultVoxelMesh()
{
    return engine::Resources::Load<engine::Mesh>(DEFAULT_VOXEL_MESH_PATH);
}

std::shared_ptr<engine::Material> CbHelper::GetDefaultVoxelMaterial()
{
    return std::make_shared<engine::Material>("Voxel/Lit");
}

float CbHelper::GetMax(float a, float b, float c)
{
    return std::max({a, b, c});
}

} // namespace Cubrit
