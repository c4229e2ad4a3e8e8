/*
 * Keeps the capsule's four shape values and hands them to the base as a ColliderGeometry. Each
 * setter stores its value before calling GeometryChanged(), which reads Geometry() again at once.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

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
    // Capsule() clamps the direction, so a stored 5 gives a capsule along 2 (z) while Direction()
    // still returns 5.
    return ColliderGeometry::Capsule(radius_, height_, direction_, center_);
}

void CapsuleCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::CapsuleCollider);
