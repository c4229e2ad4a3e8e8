/*
 * Derives an axis-aligned box's corners from its stored center and extents, and builds growth,
 * containment, overlap and ray tests on them. Corners are computed anew on each call, so changing
 * center or extents leaves nothing stale.
 */
#include "engine/core/Bounds.h"

#include <cmath>
#include <utility>

#include "engine/core/MathUtil.h"

namespace engine {

Bounds::Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

Vector3 Bounds::Size() const
{
    return extents * 2.0f;
}

Vector3 Bounds::Min() const
{
    return center - extents;
}

Vector3 Bounds::Max() const
{
    return center + extents;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max)
{
    // The center is built from the new extents, so they must be set first: min 2 and max 6 give
    // extents 2, then center 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point)
{
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount)
{
    Expand(Vector3(amount, amount, amount));
}

void Bounds::Expand(const Vector3& amount)
{
    // Half goes to each side, so an amount of 2 moves each face out by 1 and the center stays.
    extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const
{
    const Vector3 min = Min();
    const Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const
{
    const Vector3 min = Min();
    const Vector3 max = Max();
    return {Clamp(point.x, min.x, max.x), Clamp(point.y, min.y, max.y), Clamp(point.z, min.z, max.z)};
}

bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 min = Min();
    const Vector3 max = Max();
    const Vector3 otherMin = other.Min();
    const Vector3 otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

bool Bounds::IntersectRay(const Ray& ray) const
{
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    // Slabs: the ray is inside the box between the latest entry and the earliest exit.
    const Vector3 min = Min();
    const Vector3 max = Max();
    float entry = -kInfinity;
    float exit = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.Direction()[axis];
        // A ray parallel to this slab never crosses its faces, and dividing by zero could give
        // NaN. It misses if it starts outside; otherwise this axis sets no limit.
        if (direction == 0.0f) {
            if (origin < min[axis] || origin > max[axis])
                return false;
            continue;
        }
        float near = (min[axis] - origin) / direction;
        float far = (max[axis] - origin) / direction;
        // With a negative direction the ray meets the max face first.
        if (near > far)
            std::swap(near, far);
        entry = std::fmax(entry, near);
        exit = std::fmin(exit, far);
    }
    // Slabs entered at 2 and 1 and left at 4 and 3 give entry 2 and exit 3, a hit. A negative exit
    // puts the whole box behind the origin. On a miss, distance is left unwritten.
    if (entry > exit || exit < 0.0f)
        return false;
    distance = entry;
    return true;
}

} // namespace engine
