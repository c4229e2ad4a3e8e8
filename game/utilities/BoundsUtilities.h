#pragma once

#include <span>

#include "engine/core/Bounds.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace Utilities {

class BoundsUtilities {
public:
    // Ray parameters, in multiples of the ray's direction vector.
    class RayIntersectionInfo {
    public:
        float Near = 0.0f;
        float Far = 0.0f;
    };

    // The smallest box holding both.
    static engine::Bounds MergeBounds(const engine::Bounds& bounds1, const engine::Bounds& bounds2);
    // The first box merged with each further one in order; needs at least one box.
    static engine::Bounds MergeBounds(std::span<const engine::Bounds> bounds);
    // parentBounds grown to hold the cube of half size extent around p.
    static engine::Bounds MergeBounds(const engine::Bounds& parentBounds, const engine::Vector3& p, float extent);
    // Same centre, size multiplied by scale per axis.
    static engine::Bounds Scale(const engine::Bounds& b, const engine::Vector3& scale);
    // The slab test. It does not reject boxes behind the origin and gives a negative Near
    // when the origin is inside: callers judge the sign. A zero direction component passes
    // its axis only when the origin lies strictly between that axis's two planes. result is
    // reset either way and stays 0, 0 on a miss.
    static bool TryHitRayIntersection(const engine::Bounds& bounds, const engine::Ray& ray,
                                      RayIntersectionInfo& result);
};

} // namespace Utilities
