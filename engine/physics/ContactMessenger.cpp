/*
 * Delivers one contact pair event, to the first collider's side and then to the second's. Send
 * resolves the handles to components, and SendToSide passes over a side where no one listens,
 * builds the collision as that side sees it and walks its listeners. Call then chooses between
 * collision and trigger callbacks, and the event's phase picks the one to run.
 */
#include "engine/physics/ContactMessenger.h"

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/GuardedCall.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Only Collider components own the colliders of a scene's world.
Collider* OwnerOf(const PhysicsWorld& world, ColliderHandle handle)
{
    PhysicsCollider* physical = world.Collider(handle);
    return physical != nullptr ? static_cast<Collider*>(physical->Owner()) : nullptr;
}

// The event and its contacts are stated for the first collider, so the second's side gets every
// direction negated: a normal of (0, 1, 0) reaches first unchanged and second as (0, -1, 0).
// Separation is a depth without direction and keeps its sign.
Collision CollisionFor(Collider& self, Collider& other, const ContactPairEvent& event,
                       std::span<const PhysicsContact> contacts, bool selfIsFirst)
{
    float sign = selfIsFirst ? 1.0f : -1.0f;
    const Ref<Collider> selfRef(&self);
    const Ref<Collider> otherRef(&other);
    std::vector<ContactPoint> points;
    points.reserve(contacts.size());
    for (const PhysicsContact& contact : contacts) {
        points.push_back({contact.point, contact.normal * sign, contact.separation, selfRef, otherRef});
    }
    return Collision(otherRef, std::move(points), event.impulse * sign, event.relativeVelocity * sign);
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

void ContactMessenger::Send(const ContactPairEvent& event, std::span<const PhysicsContact> contacts) const
{
    Collider* first = OwnerOf(world_, event.first);
    Collider* second = OwnerOf(world_, event.second);
    // Each side's callback names the other collider, so with either one missing neither side is
    // told.
    if (first == nullptr || second == nullptr) {
        return;
    }
    SendToSide(event.first, *first, *second, event, contacts, true);
    SendToSide(event.second, *second, *first, event, contacts, false);
}

bool ContactMessenger::Heard(ColliderHandle handle, Collider& collider) const
{
    // The physics side is looked up before the component is touched, so a collider that the first
    // side's handlers took out of the world ends here.
    PhysicsCollider* physical = world_.Collider(handle);
    const std::uint64_t version = GameObject::LatestComponentsVersion();
    // The silent mark is the components version at which no one was listening. Comparing for
    // equality lets it lapse by itself with the next component change, without anyone resetting
    // it.
    if (physical == nullptr || physical->SilentAt() == version) {
        return false;
    }
    if (!collider.HasListeners()) {
        physical->SetSilentAt(version);
        return false;
    }
    return true;
}

void ContactMessenger::SendToSide(ColliderHandle selfHandle, Collider& self, Collider& other,
                                  const ContactPairEvent& event, std::span<const PhysicsContact> contacts,
                                  bool selfIsFirst) const
{
    if (!Heard(selfHandle, self)) {
        return;
    }
    // Held, so the list outlives a handler that changes the components it came from.
    const std::shared_ptr<const ContactListeners::List> behaviours = self.Listeners();
    // Built once and shared by all listeners of this side. It stays empty for a trigger pair, and
    // the null pointer that results is what makes Call use the trigger callbacks.
    std::optional<Collision> collision;
    if (!event.isTrigger) {
        collision = CollisionFor(self, other, event, contacts, selfIsFirst);
    }
    for (const Ref<Behaviour>& each : *behaviours) {
        if (!Live(event)) {
            return;
        }
        // An entry whose behaviour is gone gives null and is passed over; the others still hear
        // the event.
        if (Behaviour* behaviour = each.Get()) {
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
