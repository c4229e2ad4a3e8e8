/*
 * Stores a sphere's centre and radius and turns them into collider geometry on request. The
 * setters store the value before calling GeometryChanged, so a Geometry call made from there
 * already sees it.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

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

void SphereCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::SphereCollider);
