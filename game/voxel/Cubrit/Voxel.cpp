/*
 * Keeps a private mesh per component, refilled from a given mesh and shown through the object's
 * mesh filter.
 */
#include "game/voxel/Cubrit/Voxel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshFilter.h"

namespace Cubrit {

void Voxel::Awake()
{
    m_mesh = std::make_shared<engine::Mesh>();
}

void Voxel::OnDestroy()
{
    m_mesh.reset();
}

void Voxel::UpdateVoxel(const engine::Mesh& mesh, const engine::Vector2& uv)
{
    // Covers a call made while Awake has not yet run or after OnDestroy has dropped the mesh.
    if (m_mesh == nullptr) {
        m_mesh = std::make_shared<engine::Mesh>();
    }
    m_mesh->Clear();
    m_mesh->SetVertices(mesh.Vertices());
    m_mesh->SetNormals(mesh.Normals());
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        m_mesh->SetTriangles(mesh.GetTriangles(subMesh), subMesh);
    }
    // One UV per vertex: 24 vertices give 24 equal entries, so the whole voxel samples a single
    // texture point.
    Uvs.assign(mesh.Vertices().size(), uv);
    m_mesh->SetUv(Uvs);
    m_mesh->RecalculateBounds();
    engine::MeshFilter* filter = GetGameObject()->GetComponent<engine::MeshFilter>();
    // Adds the filter on demand, so the voxel's object need not carry one beforehand.
    if (filter == nullptr) {
        filter = GetGameObject()->AddComponent<engine::MeshFilter>();
    }
    filter->SetSharedMesh(m_mesh);
}

void Voxel::Fields(engine::FieldVisitor& v)
{
    v.Field("GridIndices", GridIndices);
    v.Field("ParentTransform", ParentTransform);
    v.Field("Uvs", Uvs);
}

} // namespace Cubrit

PENMARROW_REGISTER_COMPONENT(Cubrit::Voxel);
