/*
 * Holds a box's centre and size and builds the collider's geometry from them on request. Each
 * setter stores its value before calling GeometryChanged, so whatever that triggers finds the new
 * value.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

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

void BoxCollider::Fields(FieldVisitor& v)
{
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("size", size_);
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::BoxCollider);
