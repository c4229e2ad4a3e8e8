#pragma once

#include <vector>

#include "engine/physics2d/ContactEvent2D.h"

namespace engine {

class Behaviour;

// Hands a step's contact events to the behaviours on each collider's object and, where the
// collider sits below its body, on the body's object too (every behaviour, enabled or not).
// An event reaches neither side once either collider is destroyed or disabled, also by an
// earlier handler; handlers may destroy objects. Whatever a handler throws is logged.
class ContactDelivery2D {
public:
    static void Deliver(const std::vector<ContactEvent2D>& events);

private:
    static void DeliverTo(const ContactEvent2D& event, bool toFirst);
    static void Call(Behaviour& receiver, const ContactEvent2D& event, bool toFirst);
    static bool StillDeliverable(const ContactEvent2D& event);
};

} // namespace engine
