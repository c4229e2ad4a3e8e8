/*
 * Holds the mesh an object draws, along with whether that mesh is the filter's own. SetSharedMesh
 * marks it as shared, so the next GetMesh swaps in a copy and later calls return that same copy;
 * SetMesh marks it as owned and no copy is made.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mesh.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

std::shared_ptr<Mesh> CopyOf(const Mesh& source)
{
    auto copy = std::make_shared<Mesh>();
    copy->SetVertices(source.Vertices());
    copy->SetNormals(source.Normals());
    copy->SetColors(source.Colors());
    copy->SetUv(source.Uv());
    copy->SetUv2(source.Uv2());
    copy->SetBoneWeights(source.BoneWeights());
    copy->SetBindPoses(source.BindPoses());
    copy->SetSubMeshCount(source.SubMeshCount());
    for (int subMesh = 0; subMesh < source.SubMeshCount(); ++subMesh) {
        copy->SetTriangles(source.GetTriangles(subMesh), subMesh);
    }
    // Bounds are carried over, not recalculated, so ones that were set by hand survive.
    copy->SetBounds(source.GetBounds());
    if (source.IsDynamic()) {
        copy->MarkDynamic();
    }
    return copy;
}

} // namespace

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    mesh_ = std::move(mesh);
    ownsMesh_ = false;
}

const std::shared_ptr<Mesh>& MeshFilter::GetMesh()
{
    if (!ownsMesh_) {
        // From here SharedMesh returns the copy too, since both read mesh_.
        mesh_ = mesh_ != nullptr ? CopyOf(*mesh_) : std::make_shared<Mesh>();
        ownsMesh_ = true;
    }
    return mesh_;
}

void MeshFilter::Fields(FieldVisitor& v) { v.Field("mesh", mesh_); }

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh)
{
    mesh_ = std::move(mesh);
    ownsMesh_ = true;
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::MeshFilter);
