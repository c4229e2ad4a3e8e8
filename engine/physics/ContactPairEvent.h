#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/physics/ContactPhase.h"
#include "engine/physics/PhysicsHandle.h"

namespace engine {

// What one step found for one pair of colliders. A pair is a trigger pair when either collider
// is a trigger; a trigger pair carries no contacts, impulse or velocity. The contacts lie in
// one buffer for the whole step (PhysicsWorld::Contacts), from firstContact on. For a
// collision pair, contacts' normals point from second toward first, impulse is the total
// normal impulse the step applied to first, and relativeVelocity is second's velocity minus
// first's as they met (before the step's solver). An exit carries no contacts and no impulse.
struct ContactPairEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool isTrigger = false;
    ColliderHandle first;
    ColliderHandle second;
    std::uint32_t firstContact = 0;
    std::uint32_t contactCount = 0;
    Vector3 impulse;
    Vector3 relativeVelocity;
};

} // namespace engine
