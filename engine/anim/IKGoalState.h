#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Where an IK pass pulls a hand or foot (world space) and how strongly, 0..1.
struct IKGoalState {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

} // namespace engine
