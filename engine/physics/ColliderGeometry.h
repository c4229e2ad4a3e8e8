#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"

class btCollisionShape;

namespace engine {

// The shape of one collider in its object's frame, before the object's scale: a box (size),
// a sphere (radius), a capsule (radius, total height along axis 0 = x, 1 = y, 2 = z) or a
// convex hull of points. center offsets the shape.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh };

    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    std::vector<Vector3> points;

    static ColliderGeometry Box(const Vector3& size, const Vector3& center = Vector3::zero);
    static ColliderGeometry Sphere(float radius, const Vector3& center = Vector3::zero);
    static ColliderGeometry Capsule(float radius, float height, int direction = 1,
                                    const Vector3& center = Vector3::zero);
    static ColliderGeometry ConvexMesh(std::vector<Vector3> points);

    // A Bullet shape with scale applied (absolute per axis, as a lossy scale): a box scales
    // per axis, a sphere by the largest axis, a capsule's radius by the larger of the two
    // cross axes and its height along its own axis, hull points per axis. Null for a hull
    // without points. The shape is centred on the collider's frame; center is not in it.
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const;
    // center with the scale applied.
    Vector3 ScaledCenter(const Vector3& scale) const;
};

} // namespace engine
