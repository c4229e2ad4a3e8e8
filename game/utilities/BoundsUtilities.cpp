/*
 * Builds boxes by merging or scaling and tests a ray against one. The merges work on corner
 * points, and FromMinMax turns the result back into the centre and half size that Bounds stores.
 * The ray test treats each axis on its own through AxisSlab and then intersects the three
 * parameter ranges.
 */
#include "game/utilities/BoundsUtilities.h"

#include <limits>
#include <string>

#include "engine/core/ProgrammingError.h"
#include "game/utilities/Vector3Utilities.h"

namespace Utilities {

using engine::Bounds;
using engine::Vector3;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Corners (0,0,0) and (4,2,2) give centre (2,1,1) and extents (2,1,1).
Bounds FromMinMax(const Vector3& min, const Vector3& max)
{
    Bounds bounds;
    bounds.center = (min + max) * 0.5f;
    bounds.extents = (max - min) * 0.5f;
    return bounds;
}

// When either value is NaN the comparison is false and b is returned; Smaller does the same.
float Larger(float a, float b)
{
    return a > b ? a : b;
}

float Smaller(float a, float b)
{
    return a < b ? a : b;
}

struct Slab {
    float entry;
    float exit;
    bool passes;
};

// Entry and exit parameters of one axis. A zero direction would give infinite (or, on a
// plane, 0/0) parameters; it passes only with the origin strictly between the planes.
Slab AxisSlab(float min, float max, float origin, float direction)
{
    if (direction == 0.0f) {
        return {-kInfinity, kInfinity, min < origin && origin < max};
    }
    // A negative direction reaches the max plane first, so the two parameters are sorted before
    // use.
    const float t1 = (min - origin) / direction;
    const float t2 = (max - origin) / direction;
    return {Smaller(t1, t2), Larger(t1, t2), true};
}

} // namespace

Bounds BoundsUtilities::MergeBounds(const Bounds& bounds1, const Bounds& bounds2)
{
    return FromMinMax(Vector3::Min(bounds1.Min(), bounds2.Min()), Vector3::Max(bounds1.Max(), bounds2.Max()));
}

Bounds BoundsUtilities::MergeBounds(std::span<const Bounds> bounds)
{
    if (bounds.empty()) {
        throw engine::ProgrammingError("BoundsUtilities::MergeBounds of no boxes");
    }
    Bounds result = bounds[0];
    for (std::size_t i = 1; i < bounds.size(); ++i) {
        result = MergeBounds(result, bounds[i]);
    }
    return result;
}

// Treats the point as a cube, so an extent of 0 grows the box just far enough to hold p.
Bounds BoundsUtilities::MergeBounds(const Bounds& parentBounds, const Vector3& p, float extent)
{
    Bounds cube;
    cube.center = p;
    cube.extents = Vector3Utilities::Fill(extent);
    return MergeBounds(parentBounds, cube);
}

Bounds BoundsUtilities::Scale(const Bounds& b, const Vector3& scale)
{
    Bounds result;
    result.center = b.center;
    // Max - Min is the full size, so it is halved again to give extents.
    result.extents = Vector3Utilities::Multiply(b.Max() - b.Min(), scale) * 0.5f;
    return result;
}

bool BoundsUtilities::TryHitRayIntersection(const Bounds& bounds, const engine::Ray& ray, RayIntersectionInfo& result)
{
    result = RayIntersectionInfo{};
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    const Vector3& origin = ray.origin;
    const Vector3& direction = ray.Direction();
    const Slab x = AxisSlab(min.x, max.x, origin.x, direction.x);
    const Slab y = AxisSlab(min.y, max.y, origin.y, direction.y);
    const Slab z = AxisSlab(min.z, max.z, origin.z, direction.z);
    if (!x.passes || !y.passes || !z.passes) {
        return false;
    }
    // The ray is inside the box only from the last entry to the first exit. For a box from -1 to 1
    // on each axis, origin (-3,0,0) and direction (1,0,0), x gives 2 to 4, and y and z are
    // unbounded, so Near is 2 and Far is 4.
    const float near = Larger(Larger(x.entry, y.entry), z.entry);
    const float far = Smaller(Smaller(x.exit, y.exit), z.exit);
    // Equal values still count as a hit, as when the ray just touches an edge.
    if (near > far) {
        return false;
    }
    result.Near = near;
    result.Far = far;
    return true;
}

} // namespace Utilities
