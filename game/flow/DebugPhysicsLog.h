#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// Puts a DebugPhysics on every rigid body's object at and below its own object.
class DebugPhysicsLog : public engine::Behaviour {
public:
    void AddDebugger();
};

} // namespace Game
