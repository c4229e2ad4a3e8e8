#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast hit: the point, the surface normal there, the distance along the
// cast, the collider, its rigid body (unset when static) and the transform of the body (or of
// the collider when it has none).
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;
};

} // namespace engine
