/*
 * Normalizes the direction on every write, so GetPoint's distance is a true length; negative
 * distances lie behind the origin.
 */
#include "engine/core/Ray.h"

namespace engine {

Ray::Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction_(direction.Normalized())
{
}

void Ray::SetDirection(const Vector3& direction)
{
    direction_ = direction.Normalized();
}

Vector3 Ray::GetPoint(float distance) const
{
    return origin + direction_ * distance;
}

} // namespace engine
