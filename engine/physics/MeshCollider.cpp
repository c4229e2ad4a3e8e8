#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    mesh_ = std::move(mesh);
    GeometryChanged();
}

ColliderGeometry MeshCollider::Geometry() const
{
    return ColliderGeometry::ConvexMesh(mesh_ ? mesh_->Vertices() : std::vector<Vector3>{});
}

} // namespace engine
