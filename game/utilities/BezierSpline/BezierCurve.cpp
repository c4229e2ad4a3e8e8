/*
 * Evaluates one cubic curve in local space through Bezier and carries the result into world space
 * with the component's transform.
 */
#include "game/utilities/BezierSpline/BezierCurve.h"

#include <string>

#include "engine/core/ProgrammingError.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/BezierSpline/Bezier.h"

namespace Utilities {

using engine::Vector3;

Vector3 BezierCurve::GetPoint(float t) const
{
    RequireFourPoints();
    return GetTransform()->TransformPoint(Bezier::GetPoint(points[0], points[1], points[2], points[3], t));
}

Vector3 BezierCurve::GetVelocity(float t) const
{
    RequireFourPoints();
    const engine::Transform* transform = GetTransform();
    // A derivative is a vector, not a place. TransformPoint adds the object's position to it, so
    // the position is taken off again.
    return transform->TransformPoint(Bezier::GetFirstDerivative(points[0], points[1], points[2], points[3], t)) -
           transform->Position();
}

Vector3 BezierCurve::GetDirection(float t) const { return GetVelocity(t).Normalized(); }

void BezierCurve::RequireFourPoints() const
{
    // The points are a public, editable list, so the count is checked at each evaluation; points
    // past the fourth are ignored.
    if (points.size() < 4) {
        throw engine::ProgrammingError("BezierCurve needs four points, not " + std::to_string(points.size()));
    }
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::BezierCurve);
