#include "engine/physics/ContactMessenger.h"

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/GuardedCall.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Collider* OwnerOf(const PhysicsWorld& world, ColliderHandle handle)
{
    PhysicsCollider* physical = world.Collider(handle);
    return physical != nullptr ? dynamic_cast<Collider*>(physical->Owner()) : nullptr;
}

// The objects whose behaviours hear about the collider: its own, then its body's if apart.
std::vector<GameObject*> Listeners(const Collider& collider)
{
    std::vector<GameObject*> listeners{collider.GetGameObject()};
    Rigidbody* body = collider.AttachedRigidbody();
    if (body != nullptr && body->GetGameObject() != collider.GetGameObject()) {
        listeners.push_back(body->GetGameObject());
    }
    return listeners;
}

Collision CollisionFor(Collider& self, Collider& other, const ContactPairEvent& event, bool selfIsFirst)
{
    float sign = selfIsFirst ? 1.0f : -1.0f;
    std::vector<ContactPoint> contacts;
    contacts.reserve(event.contacts.size());
    for (const PhysicsContact& contact : event.contacts) {
        contacts.push_back({contact.point, contact.normal * sign, contact.separation, &self, &other});
    }
    return Collision(&other, std::move(contacts), event.impulse * sign, event.relativeVelocity * sign);
}

void CallCollision(Behaviour& behaviour, ContactPhase phase, const Collision& collision)
{
    switch (phase) {
    case ContactPhase::Enter:
        behaviour.OnCollisionEnter(collision);
        break;
    case ContactPhase::Stay:
        behaviour.OnCollisionStay(collision);
        break;
    case ContactPhase::Exit:
        behaviour.OnCollisionExit(collision);
        break;
    }
}

void CallTrigger(Behaviour& behaviour, ContactPhase phase, Collider& other)
{
    switch (phase) {
    case ContactPhase::Enter:
        behaviour.OnTriggerEnter(&other);
        break;
    case ContactPhase::Stay:
        behaviour.OnTriggerStay(&other);
        break;
    case ContactPhase::Exit:
        behaviour.OnTriggerExit(&other);
        break;
    }
}

} // namespace

void ContactMessenger::Send(const ContactPairEvent& event) const
{
    Collider* first = OwnerOf(world_, event.first);
    Collider* second = OwnerOf(world_, event.second);
    if (first == nullptr || second == nullptr) {
        return;
    }
    SendToSide(*first, *second, event, true);
    SendToSide(*second, *first, event, false);
}

void ContactMessenger::SendToSide(Collider& self, Collider& other, const ContactPairEvent& event,
                                  bool selfIsFirst) const
{
    std::vector<Behaviour*> behaviours;
    for (GameObject* listener : Listeners(self)) {
        std::vector<Behaviour*> found = listener->GetComponents<Behaviour>();
        behaviours.insert(behaviours.end(), found.begin(), found.end());
    }
    if (behaviours.empty()) {
        return;
    }
    std::optional<Collision> collision;
    if (!event.isTrigger) {
        collision = CollisionFor(self, other, event, selfIsFirst);
    }
    for (Behaviour* behaviour : behaviours) {
        if (!Live(event)) {
            return;
        }
        if (!behaviour->IsDestroyed()) {
            Call(*behaviour, event, other, collision ? &*collision : nullptr);
        }
    }
}

void ContactMessenger::Call(Behaviour& behaviour, const ContactPairEvent& event, Collider& other,
                            const Collision* collision) const
{
    GuardedCall([&] {
        if (collision != nullptr) {
            CallCollision(behaviour, event.phase, *collision);
        } else {
            CallTrigger(behaviour, event.phase, other);
        }
    });
}

bool ContactMessenger::Live(const ContactPairEvent& event) const
{
    return world_.IsColliderLive(event.first) && world_.IsColliderLive(event.second);
}

} // namespace engine
