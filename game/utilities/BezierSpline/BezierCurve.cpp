#include "game/utilities/BezierSpline/BezierCurve.h"

#include "engine/core/Transform.h"
#include "game/utilities/BezierSpline/Bezier.h"

namespace Utilities {

using engine::Vector3;

Vector3 BezierCurve::GetPoint(float t) const
{
    return GetTransform()->TransformPoint(Bezier::GetPoint(points[0], points[1], points[2], points[3], t));
}

Vector3 BezierCurve::GetVelocity(float t) const
{
    const engine::Transform* transform = GetTransform();
    return transform->TransformPoint(Bezier::GetFirstDerivative(points[0], points[1], points[2], points[3], t)) -
           transform->Position();
}

Vector3 BezierCurve::GetDirection(float t) const { return GetVelocity(t).Normalized(); }

} // namespace Utilities
