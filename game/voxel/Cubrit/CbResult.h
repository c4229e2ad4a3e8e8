/*
 * Gathers the lists of the mesh under construction; CubritTool fills them stage by stage and then
 * moves them into an engine mesh.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/BoneWeight.h"
#include "engine/core/Mesh.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "game/voxel/Cubrit/CbGrid.h"

namespace Cubrit {

// The single mesh being built, one triangle list per source sub-mesh.
class CbResult {
public:
    // normals and uv run parallel to this list, and so does boneWeights unless the result is
    // unskinned, when it stays empty.
    std::vector<engine::Vector3> vertices;
    std::vector<std::vector<std::int32_t>> triangles;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector2> uv2;
    std::vector<engine::Vector2> uv3;
    std::vector<engine::Vector2> uv4;
    std::vector<engine::BoneWeight> boneWeights;
    std::shared_ptr<engine::Mesh> voxelizedMesh;
    std::vector<std::shared_ptr<engine::Material>> voxelizedMaterials;
    CbGrid grid;
    std::shared_ptr<engine::Mesh> voxelMesh;

    // The count must not be negative, as the cast would make it huge.
    explicit CbResult(int subMeshCount = 0) : triangles(static_cast<std::size_t>(subMeshCount)) {}
};

} // namespace Cubrit
