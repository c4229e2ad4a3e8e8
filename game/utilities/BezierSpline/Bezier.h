#pragma once

#include "engine/core/Vector3.h"

namespace Utilities {

// Quadratic and cubic Bezier curves. Where t is clamped to 0..1, a t that is not a number
// counts as 0.
class Bezier {
public:
    static engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    float t);
    // t is used unclamped.
    static engine::Vector3 GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                              const engine::Vector3& p2, float t);
    static engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    const engine::Vector3& p3, float t);
    static engine::Vector3 GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                              const engine::Vector3& p2, const engine::Vector3& p3, float t);
    // Half the sum of the chord and the control polygon.
    static float GetLength(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                           const engine::Vector3& p3);
};

} // namespace Utilities
