/*
 * Builds a box fixture from a size and the pose its base class works out. A new size is stored
 * first and then applied by Rebuild, which ends up in CreateFixture again.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/ShapePose2D.h"

PENMARROW_REGISTER_COMPONENT(engine::BoxCollider2D);

namespace engine {

namespace {
// Box2D cannot weigh a polygon of next to no area.
constexpr float kMinimumHalfExtent = 0.001f;

// Size -2 at scale 3 gives 3, and size 0 gives the minimum. The scale must not be negative, which
// PoseOn ensures.
float HalfExtent(float size, float scale) { return std::max(std::abs(size) * scale * 0.5f, kMinimumHalfExtent); }
} // namespace

void BoxCollider2D::SetSize(const Vector2& size)
{
    size_ = size;
    Rebuild();
}

void BoxCollider2D::Fields(FieldVisitor& v)
{
    Collider2D::Fields(v);
    v.Field("size", size_);
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& host, b2FixtureDef& definition, const ShapePose2D& pose) const
{
    b2PolygonShape shape;
    shape.SetAsBox(HalfExtent(size_.x, pose.scale.x), HalfExtent(size_.y, pose.scale.y), ToB2(pose.center), pose.angle);
    // Box2D clones the shape in CreateFixture, so a local one is enough.
    definition.shape = &shape;
    return host.CreateFixture(&definition);
}

} // namespace engine
