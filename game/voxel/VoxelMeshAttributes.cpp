/*
 * Turns the open faces of one voxel into mesh data. For each listed face it finds the neighbour
 * record, decides whether the face is outer or inner, has VoxelCubeFace build the quad and appends
 * the result. The four per-vertex lists grow in step, four entries a face, while the triangle list
 * gains six indices. An exception leaves the caller with no partial result.
 */
#include "game/voxel/VoxelMeshAttributes.h"

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Transform.h"
#include "game/voxel/VoxelCubeFace.h"

namespace Game {

namespace {

using NeighbourTable = std::unordered_map<VoxelFaceDirection, NeighborDestructibleVoxels>;
using VoxelTable = std::unordered_map<Cubrit::CbInt3, DestructibleVoxel*>;

// Reads the open faces from the table's entry at the voxel's grid indices, not from the argument
// itself. A cell that is absent or null counts as showing none.
bool ShowsOpenFaces(const VoxelTable& allVoxels, const DestructibleVoxel& voxel)
{
    const auto found = allVoxels.find(voxel.GridIndices());
    return found != allVoxels.end() && found->second != nullptr && !found->second->ApertureFaceDirections.empty();
}

// A face without a global neighbour is outer in both modes. GlobalAndLocal also makes it outer
// when the global neighbour shows open faces and there is no local neighbour.
bool IsOuterFace(VoxelInnerFillMode mode, const NeighborDestructibleVoxels& neighbour, const VoxelTable& allVoxels)
{
    const DestructibleVoxel* global = neighbour.GlobalNeighbor.Get();
    switch (mode) {
    case VoxelInnerFillMode::OnlyGlobal: return global == nullptr;
    case VoxelInnerFillMode::GlobalAndLocal:
        return global == nullptr || (ShowsOpenFaces(allVoxels, *global) && neighbour.LocalNeighbor.Get() == nullptr);
    }
    // Both modes return above, so only a value outside the enumeration gets here.
    throw engine::ProgrammingError("invalid fill mode.");
}

// The cube mesh's UV of a vertex; zero past the end of its UVs.
engine::Vector2 MeshUv(const engine::Mesh* mesh, std::size_t index)
{
    if (mesh == nullptr || index >= mesh->Uv().size()) {
        return engine::Vector2();
    }
    return mesh->Uv()[index];
}

} // namespace

VoxelMeshAttributes VoxelMeshAttributes::GenerateFromDirections(VoxelInnerFillMode mode, const DestructibleVoxel& voxel,
                                                                const NeighbourTable& neighbours,
                                                                const VoxelTable& allVoxels,
                                                                const std::vector<VoxelFaceDirection>& openFaces,
                                                                std::int32_t firstVertexIndex,
                                                                const engine::Vector3& positionOffset)
{
    const engine::Transform* transform = voxel.GetTransform();
    const engine::BoxCollider* collider = voxel.Collider();
    if (collider == nullptr) {
        throw engine::ContentError("VoxelMeshAttributes.GenerateFromDirections: " + voxel.GetGameObject()->Name() +
                                   " has no _boxCollider");
    }
    // The edge is taken from x alone: a collider size of 1 at scale 0.5 gives a half edge of 0.25.
    const float halfSize = 0.5f * collider->Size().x * transform->LossyScale().x;
    const engine::Vector3 center = transform->Position() + positionOffset;
    // Held for the whole loop, so the raw pointer given to MeshUv stays valid.
    const std::shared_ptr<engine::Mesh> mesh = voxel.Mesh();

    VoxelMeshAttributes attributes;
    std::int32_t vertexIndex = firstVertexIndex;
    for (std::size_t k = 0; k < openFaces.size(); ++k) {
        const auto neighbour = neighbours.find(openFaces[k]);
        if (neighbour == neighbours.end()) {
            throw engine::ContentError("invalid direction");
        }
        const bool outer = IsOuterFace(mode, neighbour->second, allVoxels);
        const VoxelCubeFace face = VoxelCubeFace::Make(openFaces[k], center, halfSize, outer, vertexIndex);
        for (std::size_t corner = 0; corner < 4; ++corner) {
            attributes.Vertices.push_back(face.corners[corner]);
            attributes.Normals.push_back(face.normal);
            // The UVs go by the face's place in the list, not by its direction: the third face (k
            // = 2) reads entries 8 to 11. Inner faces get zero.
            attributes.Uvs.push_back(outer ? MeshUv(mesh.get(), 4 * k + corner) : engine::Vector2());
            attributes.Uvs2.push_back(face.uv2[corner]);
        }
        attributes.Triangles.insert(attributes.Triangles.end(), face.triangles.begin(), face.triangles.end());
        // Keeps the indices in step with the vertices: starting from 8, the first face uses 8 to
        // 11 and the next begins at 12.
        vertexIndex += 4;
    }
    return attributes;
}

} // namespace Game
