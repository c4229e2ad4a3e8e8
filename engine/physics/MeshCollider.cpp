/*
 * Builds a collider's shape from the vertices of a shared mesh, with assignment as the signal to
 * the base class that the geometry changed.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    mesh_ = std::move(mesh);
    GeometryChanged();
}

ColliderGeometry MeshCollider::Geometry() const
{
    // Without a mesh the hull gets an empty vertex list.
    return ColliderGeometry::ConvexMesh(mesh_ ? mesh_->Vertices() : std::vector<Vector3>{});
}

void MeshCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    v.Field("mesh", mesh_);
    v.Field("convex", convex_);
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::MeshCollider);
