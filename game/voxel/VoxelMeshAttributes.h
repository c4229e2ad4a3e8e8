#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/voxel/Cubrit/CbInt3.h"
#include "game/voxel/DestructibleVoxel.h"
#include "game/voxel/NeighborDestructibleVoxels.h"
#include "game/voxel/VoxelFaceDirection.h"
#include "game/voxel/VoxelInnerFillMode.h"

namespace Game {

// The mesh data of a cube's open faces.
class VoxelMeshAttributes {
public:
    std::vector<engine::Vector3> Vertices;
    std::vector<engine::Vector2> Uvs;
    std::vector<engine::Vector2> Uvs2;
    std::vector<std::int32_t> Triangles;
    std::vector<engine::Vector3> Normals;

    std::int32_t VertexCount() const { return static_cast<std::int32_t>(Vertices.size()); }
    std::int32_t TrianglesCont() const { return static_cast<std::int32_t>(Triangles.size() / 3); }

    // The open faces of `voxel` in list order, their vertices numbered from firstVertexIndex. Throws
    // engine::ContentError "invalid direction" for an open face without a neighbour record and
    // engine::ProgrammingError "invalid fill mode." for a mode outside the enumeration.
    static VoxelMeshAttributes GenerateFromDirections(
        VoxelInnerFillMode mode, const DestructibleVoxel& voxel,
        const std::unordered_map<VoxelFaceDirection, NeighborDestructibleVoxels>& neighbours,
        const std::unordered_map<Cubrit::CbInt3, DestructibleVoxel*>& allVoxels,
        const std::vector<VoxelFaceDirection>& openFaces, std::int32_t firstVertexIndex,
        const engine::Vector3& positionOffset);

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("Vertices", Vertices);
        v.Field("Uvs", Uvs);
        v.Field("Uvs2", Uvs2);
        v.Field("Triangles", Triangles);
        v.Field("Normals", Normals);
    }
};

} // namespace Game
