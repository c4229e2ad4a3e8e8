#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    GeometryChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    radius_ = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    height_ = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int direction)
{
    direction_ = direction;
    GeometryChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const
{
    return ColliderGeometry::Capsule(radius_, height_, direction_, center_);
}

} // namespace engine
