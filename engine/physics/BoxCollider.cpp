#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    GeometryChanged();
}

void BoxCollider::SetSize(const Vector3& size)
{
    size_ = size;
    GeometryChanged();
}

ColliderGeometry BoxCollider::Geometry() const
{
    return ColliderGeometry::Box(size_, center_);
}

} // namespace engine
