#pragma once

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/Pose.h"

namespace engine {

// What a joint joins: its body at frame (relative to the body's pivot) to the connected body
// at connectedFrame (relative to that body's pivot), or to the world at connectedFrame.
struct JointConnection {
    BodyHandle body;
    BodyHandle connectedBody;
    Pose frame;
    Pose connectedFrame;
};

} // namespace engine
