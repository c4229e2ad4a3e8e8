/*
 * A plane is the set of points where Dot(normal, point) + distance is 0; the constructors
 * normalize the normal, which makes that sum a signed distance.
 */
#include "engine/core/Plane.h"

#include "engine/core/MathUtil.h"

namespace engine {

Plane::Plane(const Vector3& normal, float distance) : normal(normal.Normalized()), distance(distance) {}

// distance reads the normalized member, not the parameter of the same name, so normal must be
// declared first in the class.
Plane::Plane(const Vector3& normal, const Vector3& point)
    : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point))
{
}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

float Plane::GetDistanceToPoint(const Vector3& point) const
{
    return Vector3::Dot(normal, point) + distance;
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const
{
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::GetSide(const Vector3& point) const
{
    return GetDistanceToPoint(point) > 0.0f;
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float approach = Vector3::Dot(ray.Direction(), normal);
    // A parallel ray would divide by zero.
    if (Approximately(approach, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // From height 5 straight down onto a ground plane, approach is -1 and enter is 5. A plane
    // behind the origin gives a negative enter and returns false.
    enter = -GetDistanceToPoint(ray.origin) / approach;
    return enter > 0.0f;
}

} // namespace engine
