/*
 * Projects a point onto the line through two others, giving either the projected point or a
 * clamped fraction.
 */
#include "game/utilities/VectorUtilities.h"

#include <cmath>

namespace Utilities {

using engine::Vector3;

Vector3 VectorUtilities::GetNearestPointOnLine(const Vector3& p, const Vector3& beginPoint, const Vector3& endPoint)
{
    Vector3 d = endPoint - beginPoint;
    const float length = std::sqrt(d.y * d.y + d.x * d.x + d.z * d.z);
    d = length > 0.00001f ? d / length : Vector3::zero;
    // d has unit length, so s is a signed distance from beginPoint, negative behind it.
    const float s = Vector3::Dot(p - beginPoint, d);
    return beginPoint + d * s;
}

float VectorUtilities::InverseLerp(const Vector3& a, const Vector3& b, const Vector3& t)
{
    const Vector3 ab = b - a;
    // For ab = (10, 0, 0) and t - a = (3, 4, 0) this is 30 / 100 = 0.3.
    const float rate = Vector3::Dot(ab, t - a) / Vector3::Dot(ab, ab);
    if (rate < 0.0f) {
        return 0.0f;
    }
    return rate > 1.0f ? 1.0f : rate;
}

} // namespace Utilities
