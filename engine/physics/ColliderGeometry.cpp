/*
 * Describes collider shapes as plain values and turns them into Bullet shapes. The factories fill
 * in the fields their kind uses and leave the others at their defaults; CreateShape() then applies
 * the object's scale and returns a new shape owned by the caller.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/BulletConversions.h"

namespace engine {

namespace {

// Bullet grows a hull outward by its margin; a thin margin keeps mesh colliders close to
// their points while leaving GJK some room.
constexpr float kHullMargin = 0.005f;

Vector3 Absolute(const Vector3& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

std::unique_ptr<btCollisionShape> CreateCapsule(float radius, float height, int direction)
{
    // Bullet's capsule height leaves out the caps: radius 0.5 and total height 2 give a cylinder
    // of 1. A height below twice the radius gives 0, which leaves a sphere.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

} // namespace

ColliderGeometry ColliderGeometry::Box(const Vector3& size, const Vector3& center)
{
    ColliderGeometry geometry;
    geometry.kind = Kind::Box;
    geometry.size = size;
    geometry.center = center;
    return geometry;
}

ColliderGeometry ColliderGeometry::Sphere(float radius, const Vector3& center)
{
    ColliderGeometry geometry;
    geometry.kind = Kind::Sphere;
    geometry.radius = radius;
    geometry.center = center;
    return geometry;
}

ColliderGeometry ColliderGeometry::Capsule(float radius, float height, int direction, const Vector3& center)
{
    ColliderGeometry geometry;
    geometry.kind = Kind::Capsule;
    geometry.radius = radius;
    geometry.height = height;
    // CreateShape() indexes the scale with the direction, so it has to stay within 0 to 2.
    geometry.direction = std::clamp(direction, 0, 2);
    geometry.center = center;
    return geometry;
}

ColliderGeometry ColliderGeometry::ConvexMesh(std::vector<Vector3> points)
{
    ColliderGeometry geometry;
    geometry.kind = Kind::ConvexMesh;
    geometry.points = std::move(points);
    return geometry;
}

std::unique_ptr<btCollisionShape> ColliderGeometry::CreateShape(const Vector3& scale) const
{
    Vector3 s = Absolute(scale);
    switch (kind) {
    case Kind::Box:
        // btBoxShape takes half extents: a size of 2 at scale 3 gives 3.
        return std::make_unique<btBoxShape>(bullet::ToBullet(Vector3::Scale(Absolute(size), s) * 0.5f));
    case Kind::Sphere:
        return std::make_unique<btSphereShape>(std::fabs(radius) * std::max({s.x, s.y, s.z}));
    case Kind::Capsule: {
        float axis = s[direction];
        // The remainder wraps round to the two other axes. With direction 1 and scale (2, 3, 1),
        // axis is 3 and cross is 2, so radius 0.5 and height 2 become 1 and 6.
        float cross = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
        return CreateCapsule(std::fabs(radius) * cross, std::fabs(height) * axis, direction);
    }
    case Kind::ConvexMesh: {
        if (points.empty()) {
            return nullptr;
        }
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& point : points) {
            // The signed scale is used here, so a negative axis mirrors the points. Passing false
            // puts off the bounds update, which is done once after the loop instead of for each
            // point.
            hull->addPoint(bullet::ToBullet(Vector3::Scale(point, scale)), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return hull;
    }
    }
    return nullptr;
}

Vector3 ColliderGeometry::ScaledCenter(const Vector3& scale) const
{
    // Signed as well, so a negative scale moves the centre to the other side.
    return Vector3::Scale(center, scale);
}

} // namespace engine
