#pragma once

#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned box given by its center and extents (half its size). Faces count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Note: the second argument is the full size, as in the usual constructor.
    Bounds(const Vector3& center, const Vector3& size);

    Vector3 Size() const;
    Vector3 Min() const;
    Vector3 Max() const;
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows to include point or other.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on each axis (extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);

    bool Contains(const Vector3& point) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    bool IntersectRay(const Ray& ray) const;
    // distance is how far along the ray it enters the box; negative when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

} // namespace engine
