#pragma once

#include <span>

#include "engine/physics/ContactPairEvent.h"
#include "engine/physics/PhysicsContact.h"

namespace engine {

class Behaviour;
class Collider;
class Collision;
class PhysicsWorld;

// Hands one pair event to the behaviours of both colliders: those on each collider's object
// and, for a collider below its rigid body, those on the body's object. Before every call it
// checks that both colliders still take part, so a handler that destroys or disables one ends
// the pair's delivery. A callback that throws is logged and the delivery goes on.
class ContactMessenger {
public:
    explicit ContactMessenger(const PhysicsWorld& world) : world_(world) {}

    void Send(const ContactPairEvent& event, std::span<const PhysicsContact> contacts) const;

private:
    void SendToSide(ColliderHandle selfHandle, Collider& self, Collider& other, const ContactPairEvent& event,
                    std::span<const PhysicsContact> contacts, bool selfIsFirst) const;
    // Whether the collider's behaviours may want the event; remembers on the physics side
    // when there are none, so the component is not read again until components change.
    bool Heard(ColliderHandle handle, Collider& collider) const;
    void Call(Behaviour& behaviour, const ContactPairEvent& event, Collider& other, const Collision* collision) const;
    bool Live(const ContactPairEvent& event) const;

    const PhysicsWorld& world_;
};

} // namespace engine
