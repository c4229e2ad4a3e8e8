#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// Exponential damping: the part of a gap to close in one step, chosen so that all but 1% of a
// gap that stays put is closed after dampTime seconds, however that time is cut into steps.
class Damper {
public:
    // gap * (1 - e^(-ln(100) * deltaTime / dampTime)). The whole gap when dampTime is 0 or
    // less or deltaTime is negative (no previous state to damp from); none when deltaTime is 0.
    static float Damp(float gap, float dampTime, float deltaTime);
    // Per axis, each with its own damping time.
    static Vector3 Damp(const Vector3& gap, const Vector3& dampTimes, float deltaTime);
};

} // namespace engine
