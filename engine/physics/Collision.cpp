/*
 * Answers questions about the other collider by looking it up through a Ref at each call, so the
 * body is the one it has now and a destroyed collider gives null. The contacts, impulse and
 * velocity are values kept from construction.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collision::Collision(Ref<Collider> other, std::vector<ContactPoint> contacts, const Vector3& impulse,
                     const Vector3& relativeVelocity)
    : collider_(std::move(other)), contacts_(std::move(contacts)), impulse_(impulse),
      relativeVelocity_(relativeVelocity)
{
}

Rigidbody* Collision::GetRigidbody() const
{
    Collider* collider = collider_.Get();
    return collider != nullptr ? collider->AttachedRigidbody() : nullptr;
}

GameObject* Collision::GetGameObject() const
{
    Collider* collider = collider_.Get();
    return collider != nullptr ? collider->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const
{
    // The body may sit on a parent, so this can differ from the transform of GetGameObject().
    if (Rigidbody* body = GetRigidbody()) {
        return body->GetTransform();
    }
    Collider* collider = collider_.Get();
    return collider != nullptr ? collider->GetTransform() : nullptr;
}

} // namespace engine
