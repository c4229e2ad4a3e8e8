#pragma once

#include "engine/core/Vector3.h"

namespace Utilities {

class VectorUtilities {
public:
    // The projection of p on the infinite line through the two points; beginPoint when
    // they are closer than 0.00001.
    static engine::Vector3 GetNearestPointOnLine(const engine::Vector3& p, const engine::Vector3& beginPoint,
                                                 const engine::Vector3& endPoint);
    // Where t's projection lies along a -> b, clamped to [0, 1].
    static float InverseLerp(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& t);
};

} // namespace Utilities
