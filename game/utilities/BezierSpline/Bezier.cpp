/*
 * Evaluates quadratic and cubic curves from their control points in Bernstein form, with u
 * standing for 1 - t, and estimates a cubic's length without sampling it.
 */
#include "game/utilities/BezierSpline/Bezier.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace Utilities {

using engine::Vector3;

namespace {

// The test for NaN comes first because comparisons with NaN are false, so a clamp built on them
// could let it through.
float ClampParameter(float t) { return std::isnan(t) ? 0.0f : engine::Clamp01(t); }

} // namespace

Vector3 Bezier::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t)
{
    t = ClampParameter(t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

Vector3 Bezier::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t)
{
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

Vector3 Bezier::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
{
    t = ClampParameter(t);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vector3 Bezier::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                   float t)
{
    t = ClampParameter(t);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

// The true length lies between chord and polygon. For (0,0,0), (0,3,0), (4,3,0), (4,0,0) the chord
// is 4 and the polygon 10, which gives 7.
float Bezier::GetLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3)
{
    const float chord = (p3 - p0).Magnitude();
    const float polygon = (p1 - p0).Magnitude() + (p2 - p1).Magnitude() + (p3 - p2).Magnitude();
    return (chord + polygon) / 2.0f;
}

} // namespace Utilities
