#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// The world point an IK pass turns an elbow or knee toward, and how strongly, 0..1.
struct IKHintState {
    Vector3 position;
    float positionWeight = 0.0f;
};

} // namespace engine
