#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// A half-line from origin along a direction kept unit length (zero if given a zero vector).
class Ray {
public:
    Vector3 origin;

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction);

    const Vector3& Direction() const { return direction_; }
    void SetDirection(const Vector3& direction);
    // The point distance units along the ray.
    Vector3 GetPoint(float distance) const;

private:
    Vector3 direction_ = Vector3::forward;
};

} // namespace engine
