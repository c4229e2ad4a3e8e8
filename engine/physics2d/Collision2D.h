#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/ContactPoint2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// A solid contact as one of its two colliders sees it. `collider` and `rigidbody` are the
// other side's (the body null for a static collider); `otherCollider` and `otherRigidbody`
// are the receiver's own. An exit has no contact points.
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    // The other body's velocity minus the own one, when the contact was last solved.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;
};

} // namespace engine
