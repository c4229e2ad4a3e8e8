/*
 * Builds and refreshes one child object per voxel from parallel lists in which index i describes
 * the same voxel throughout. Rebuilding creates the missing children, surface voxels first and
 * then center voxels, and ends by pushing geometry to all of them. That geometry is computed once
 * in a shared mesh, which each child then copies with its own UV. Creation also enters each voxel
 * in a grid dictionary, which the neighbor lookup reads.
 */
#include "game/voxel/Cubrit/VoxelGroup.h"

#include <array>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshFilter.h"

namespace Cubrit {

void VoxelGroup::Awake()
{
    m_mesh = std::make_shared<engine::Mesh>();
}

void VoxelGroup::Start()
{
    RebuildVoxels();
}

void VoxelGroup::OnDestroy()
{
    m_mesh.reset();
}

void VoxelGroup::RebuildVoxels()
{
    // The position list decides how many voxels there are. Slots added here hold no live voxel, so
    // the loop below fills them, while living voxels are kept as they are.
    voxels.resize(voxelPosition.size());
    for (std::size_t i = 0; i < voxels.size(); ++i) {
        if (!voxels[i].IsAlive()) {
            CreateVoxel(i);
        }
    }
    centerVoxels.resize(centerVoxelPosition.size());
    for (std::size_t i = 0; i < centerVoxels.size(); ++i) {
        if (!centerVoxels[i].IsAlive()) {
            CreateCenterVoxel(i);
        }
    }
    UpdateVoxel();
}

void VoxelGroup::ResetVoxels()
{
    // Only the objects and their references go; positions, grid indices and materials stay, so
    // RebuildVoxels can create everything again.
    for (std::vector<engine::Ref<Voxel>>* list : {&voxels, &centerVoxels}) {
        for (const engine::Ref<Voxel>& each : *list) {
            if (Voxel* voxel = each.Get()) {
                engine::DestroyImmediate(voxel->GetGameObject());
            }
        }
        list->clear();
    }
    voxelDict.clear();
}

// Needs i to be below voxelPosition.size(), whereas a missing grid index falls back to a default
// coordinate. A later voxel with the same coordinate replaces the earlier one in the dictionary.
Voxel* VoxelGroup::CreateVoxel(std::size_t i)
{
    const CbInt3 coord = i < gridIndices.size() ? gridIndices[i] : CbInt3();
    Voxel* voxel = MakeVoxel("voxel", voxelPosition[i], coord, MaterialOf(i));
    // Grows the list when i lies past its end and never shrinks it: with 3 entries and i = 5 it
    // becomes 6 long.
    voxels.resize(std::max(voxels.size(), i + 1));
    voxels[i] = voxel;
    voxelDict[coord] = voxel;
    return voxel;
}

Voxel* VoxelGroup::CreateCenterVoxel(std::size_t i)
{
    const CbInt3 coord = i < centerVoxelGridIndices.size() ? centerVoxelGridIndices[i] : CbInt3();
    // Without a center material this takes the one that surface voxel 0 uses.
    Voxel* voxel = MakeVoxel("center voxel", centerVoxelPosition[i], coord,
                             centerMaterial != nullptr ? centerMaterial : MaterialOf(0));
    centerVoxels.resize(std::max(centerVoxels.size(), i + 1));
    centerVoxels[i] = voxel;
    voxelDict[coord] = voxel;
    return voxel;
}

Voxel* VoxelGroup::MakeVoxel(const char* name, const engine::Vector3& position, const CbInt3& coord,
                             std::shared_ptr<engine::Material> material)
{
    engine::GameObject* object = engine::GameObject::Create(name, GetTransform());
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalScale(ratio);
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    auto* voxel = object->AddComponent<Voxel>();
    voxel->GridIndices = coord;
    voxel->ParentTransform = GetTransform();
    return voxel;
}

std::shared_ptr<engine::Material> VoxelGroup::MaterialOf(std::size_t i) const
{
    // A missing or negative sub-mesh number counts as slot 0. A slot past the materials gets the
    // first one, so slot 3 with two materials yields material 0; with no materials the result is
    // null.
    const std::size_t slot = i < submesh.size() ? static_cast<std::size_t>(std::max(submesh[i], 0)) : 0;
    if (slot < voxelMaterials.size()) {
        return voxelMaterials[slot];
    }
    return voxelMaterials.empty() ? nullptr : voxelMaterials.front();
}

// Looks up the six cells that share a face with targetCoord; for (2, 5, 1) the first is (2, 5, 2).
// Absent cells leave no gap, so a position in the result does not tell the direction.
std::vector<Voxel*> VoxelGroup::GetNeighborVoxels(const CbInt3& targetCoord) const
{
    static constexpr std::array<std::array<int, 3>, 6> kOffsets{
        {{0, 0, 1}, {0, 1, 0}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}}};
    std::vector<Voxel*> neighbors;
    for (const auto& offset : kOffsets) {
        const auto found = voxelDict.find(
            CbInt3(targetCoord.x + offset[0], targetCoord.y + offset[1], targetCoord.z + offset[2]));
        // Entries outlive voxels destroyed elsewhere, hence the check that the reference is still
        // alive.
        if (found != voxelDict.end() && found->second.IsAlive()) {
            neighbors.push_back(found->second.Get());
        }
    }
    return neighbors;
}

void VoxelGroup::UpdateVoxel()
{
    if (m_mesh == nullptr) {
        m_mesh = std::make_shared<engine::Mesh>();
    }
    m_mesh->Clear();
    if (voxelMesh != nullptr) {
        const engine::Quaternion rotation = engine::Quaternion::Euler(voxelRotation);
        std::vector<engine::Vector3> vertices;
        for (const engine::Vector3& vertex : voxelMesh->Vertices()) {
            // Scale comes before rotation, so voxelScale acts along the voxel mesh's own axes.
            vertices.push_back(rotation * engine::Vector3::Scale(vertex, voxelScale));
        }
        std::vector<engine::Vector3> normals;
        for (const engine::Vector3& normal : voxelMesh->Normals()) {
            // Normals are only turned, which leaves their length unchanged.
            normals.push_back(rotation * normal);
        }
        m_mesh->SetVertices(std::move(vertices));
        m_mesh->SetNormals(std::move(normals));
        for (int subMesh = 0; subMesh < voxelMesh->SubMeshCount(); ++subMesh) {
            m_mesh->SetTriangles(voxelMesh->GetTriangles(subMesh), subMesh);
        }
    }
    for (std::size_t i = 0; i < voxels.size(); ++i) {
        // Voxels without a source UV, whether through the mode or a short list, get the default
        // one.
        const bool sourceUv = uvType == CubritTool::UVConversion::SourceMesh && i < uvs.size();
        if (Voxel* voxel = voxels[i].Get()) {
            voxel->UpdateVoxel(*m_mesh, sourceUv ? uvs[i] : engine::Vector2());
        }
    }
    for (const engine::Ref<Voxel>& each : centerVoxels) {
        if (Voxel* voxel = each.Get()) {
            voxel->UpdateVoxel(*m_mesh, engine::Vector2());
        }
    }
}

void VoxelGroup::Fields(engine::FieldVisitor& v)
{
    v.Field("voxelMesh", voxelMesh);
    v.Field("voxelMaterials", voxelMaterials);
    v.Field("centerMaterial", centerMaterial);
    v.Field("uvType", uvType);
    v.Field("voxelScale", voxelScale);
    v.Field("voxelRotation", voxelRotation);
    v.Field("ratio", ratio);
    v.Field("voxels", voxels);
    v.Field("voxelPosition", voxelPosition);
    v.Field("uvs", uvs);
    v.Field("submesh", submesh);
    v.Field("centerVoxels", centerVoxels);
    v.Field("centerVoxelPosition", centerVoxelPosition);
    v.Field("gridIndices", gridIndices);
    v.Field("sourceMeshRenderer", sourceMeshRenderer);
    v.Field("sourceSkinnedMeshRenderer", sourceSkinnedMeshRenderer);
    v.Field("triangleIndices", triangleIndices);
    v.Field("centerVoxelGridIndices", centerVoxelGridIndices);
}

} // namespace Cubrit

PENMARROW_REGISTER_COMPONENT(Cubrit::VoxelGroup);
