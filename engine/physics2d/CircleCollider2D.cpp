/*
 * Builds a circle fixture from a radius and the pose its base class works out. The pose's angle is
 * not used, since a turn leaves a circle unchanged.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/ShapePose2D.h"

PENMARROW_REGISTER_COMPONENT(engine::CircleCollider2D);

namespace engine {

namespace {
// Box2D cannot weigh a circle of next to no area.
constexpr float kMinimumRadius = 0.001f;
} // namespace

void CircleCollider2D::SetRadius(float radius)
{
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::Fields(FieldVisitor& v)
{
    Collider2D::Fields(v);
    v.Field("radius", radius_);
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& host, b2FixtureDef& definition, const ShapePose2D& pose) const
{
    b2CircleShape shape;
    shape.m_p = ToB2(pose.center);
    // Radius 0.5 at scales 2 and 3 gives 1.5; a negative radius counts as its absolute value.
    shape.m_radius = std::max(std::abs(radius_) * std::max(pose.scale.x, pose.scale.y), kMinimumRadius);
    definition.shape = &shape;
    // The local shape may go out of scope afterwards, because Box2D keeps its own clone.
    return host.CreateFixture(&definition);
}

} // namespace engine
