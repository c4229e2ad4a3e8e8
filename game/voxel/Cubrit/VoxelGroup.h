#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/voxel/Cubrit/CbInt3.h"
#include "game/voxel/Cubrit/CubritTool.h"
#include "game/voxel/Cubrit/Voxel.h"

namespace Cubrit {

// The parent of a separate-voxels result: it keeps where each voxel goes and what it shows,
// and makes the voxel objects from that.
class VoxelGroup : public engine::Behaviour {
public:
    std::shared_ptr<engine::Mesh> voxelMesh;
    std::vector<std::shared_ptr<engine::Material>> voxelMaterials;
    std::shared_ptr<engine::Material> centerMaterial;
    CubritTool::UVConversion uvType = CubritTool::UVConversion::SourceMesh;
    engine::Vector3 voxelScale = engine::Vector3::one;
    engine::Vector3 voxelRotation = engine::Vector3::zero;
    // A cell's size on each axis, in the group's space.
    engine::Vector3 ratio = engine::Vector3::one;
    std::vector<engine::Ref<Voxel>> voxels;
    std::vector<engine::Vector3> voxelPosition;
    std::vector<engine::Vector2> uvs;
    std::vector<std::int32_t> submesh;
    std::vector<engine::Ref<Voxel>> centerVoxels;
    std::vector<engine::Vector3> centerVoxelPosition;
    std::vector<CbInt3> gridIndices;
    engine::Ref<engine::MeshRenderer> sourceMeshRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> sourceSkinnedMeshRenderer;
    // The source triangle each voxel took its UV from, -1 for none.
    std::vector<std::int32_t> triangleIndices;
    std::vector<CbInt3> centerVoxelGridIndices;

    // Makes every missing voxel object and gives each the current voxel mesh.
    void RebuildVoxels();
    // Destroys every voxel object.
    void ResetVoxels();
    Voxel* CreateVoxel(std::size_t i);
    Voxel* CreateCenterVoxel(std::size_t i);
    // The voxels on the six cells next to targetCoord.
    std::vector<Voxel*> GetNeighborVoxels(const CbInt3& targetCoord) const;
    // Rebuilds the voxel mesh (scaled and turned by voxelScale and voxelRotation) and hands it to every voxel.
    void UpdateVoxel();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Voxel* MakeVoxel(const char* name, const engine::Vector3& position, const CbInt3& coord,
                     std::shared_ptr<engine::Material> material);
    std::shared_ptr<engine::Material> MaterialOf(std::size_t i) const;

    std::unordered_map<CbInt3, engine::Ref<Voxel>> voxelDict;
    std::shared_ptr<engine::Mesh> m_mesh;
};

} // namespace Cubrit
