/*
 * Delivers recorded contact events to the behaviours on both sides. For each event, the first
 * collider's receivers are called and then the second's, with the trigger or the collision
 * callback for the event's phase. Callbacks can disable or destroy anything, so receivers are held
 * by Ref and both colliders are checked again before each call.
 */
#include "engine/physics2d/ContactDelivery2D.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

std::vector<Ref<Behaviour>> ReceiversOf(const Collider2D& collider)
{
    std::vector<Ref<Behaviour>> receivers;
    const auto addAllOn = [&receivers](const GameObject& object) {
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
            receivers.emplace_back(behaviour);
        }
    };
    addAllOn(*collider.GetGameObject());
    const Rigidbody2D* body = collider.AttachedRigidbody();
    // When collider and body share an object, adding it again would call its behaviours twice.
    if (body != nullptr && body->GetGameObject() != collider.GetGameObject()) {
        addAllOn(*body->GetGameObject());
    }
    return receivers;
}

bool Live(const Ref<Collider2D>& collider) { return collider && collider->IsActiveAndEnabled(); }

} // namespace

void ContactDelivery2D::Deliver(const std::vector<ContactEvent2D>& events)
{
    const CallbackScope scope;
    // Callbacks must not change this vector, since the loop holds references into it.
    for (const ContactEvent2D& event : events) {
        DeliverTo(event, true);
        DeliverTo(event, false);
    }
}

void ContactDelivery2D::DeliverTo(const ContactEvent2D& event, bool toFirst)
{
    if (!StillDeliverable(event)) {
        return;
    }
    for (const Ref<Behaviour>& receiver : ReceiversOf(toFirst ? *event.first : *event.second)) {
        // If a receiver disables either collider, the remaining receivers on both sides hear
        // nothing of this event, exits included.
        if (!StillDeliverable(event)) {
            return;
        }
        if (Behaviour* behaviour = receiver.Get()) {
            Call(*behaviour, event, toFirst);
        }
    }
}

void ContactDelivery2D::Call(Behaviour& receiver, const ContactEvent2D& event, bool toFirst)
{
    using TriggerCallback = void (Behaviour::*)(Collider2D*);
    using CollisionCallback = void (Behaviour::*)(const Collision2D&);
    static constexpr TriggerCallback triggerCallbacks[] = {&Behaviour::OnTriggerEnter2D, &Behaviour::OnTriggerStay2D,
                                                           &Behaviour::OnTriggerExit2D};
    static constexpr CollisionCallback collisionCallbacks[] = {
        &Behaviour::OnCollisionEnter2D, &Behaviour::OnCollisionStay2D, &Behaviour::OnCollisionExit2D};
    // The phase indexes both tables, so its values must run enter 0, stay 1, exit 2.
    const auto phase = static_cast<std::size_t>(event.phase);
    const CallbackScope scope;
    try {
        // Each side is handed the other one: a receiver on the first collider gets the second.
        if (event.trigger) {
            (receiver.*triggerCallbacks[phase])(toFirst ? event.second.Get() : event.first.Get());
        } else {
            (receiver.*collisionCallbacks[phase])(event.CollisionFor(toFirst));
        }
    } catch (const std::exception& exception) {
        // Logged and not passed on, so one failing callback does not keep the event from the other
        // receivers.
        Log::Exception(exception);
    } catch (...) {
        Log::Exception(std::runtime_error("a contact callback threw something that is not an exception"));
    }
}

bool ContactDelivery2D::StillDeliverable(const ContactEvent2D& event)
{
    return Live(event.first) && Live(event.second);
}

} // namespace engine
