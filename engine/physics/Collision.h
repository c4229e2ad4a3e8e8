#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A collision as one of its two colliders receives it: what it collided with, the contact
// points, the impulse the step applied to the receiver, and the other's velocity minus the
// receiver's as they met.
class Collision {
public:
    Collision(Ref<Collider> other, std::vector<ContactPoint> contacts, const Vector3& impulse,
              const Vector3& relativeVelocity);

    // The other collider, its rigid body (null when static), its object, and the transform of
    // its body (of the collider itself when it has none). Null once destroyed.
    Collider* GetCollider() const { return collider_.Get(); }
    Rigidbody* GetRigidbody() const;
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;

    const std::vector<ContactPoint>& Contacts() const { return contacts_; }
    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint& GetContact(int index) const { return contacts_.at(index); }
    const Vector3& Impulse() const { return impulse_; }
    const Vector3& RelativeVelocity() const { return relativeVelocity_; }

private:
    Ref<Collider> collider_;
    std::vector<ContactPoint> contacts_;
    Vector3 impulse_;
    Vector3 relativeVelocity_;
};

} // namespace engine
