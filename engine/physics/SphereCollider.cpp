#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    GeometryChanged();
}

void SphereCollider::SetRadius(float radius)
{
    radius_ = radius;
    GeometryChanged();
}

ColliderGeometry SphereCollider::Geometry() const
{
    return ColliderGeometry::Sphere(radius_, center_);
}

} // namespace engine
