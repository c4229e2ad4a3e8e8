#pragma once

#include "engine/physics/PhysicsHandle.h"

namespace engine {

class Object;

// A joint that a step broke (and the world destroyed): its owner and the size of the force it
// applied in that step.
struct JointBreak {
    JointHandle joint;
    Object* owner = nullptr;
    float force = 0.0f;
};

} // namespace engine
