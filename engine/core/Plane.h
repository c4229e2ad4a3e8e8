#pragma once

#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; normal is unit length and points to the
// plane's positive side.
struct Plane {
    Vector3 normal = Vector3::up;
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& normal, float distance);
    Plane(const Vector3& normal, const Vector3& point);
    // Through a, b and c; the normal is Cross(b - a, c - a), normalized.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const;
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    // True on the positive side.
    bool GetSide(const Vector3& point) const;
    // True when the ray meets the plane ahead of its origin; enter is the distance along the
    // ray to the crossing (negative when it lies behind, 0 when the ray is parallel).
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
