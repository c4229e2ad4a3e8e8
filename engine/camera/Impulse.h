#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector3.h"

namespace engine {

// One shake in flight, timed on the scaled frame clock: over its duration the camera is
// displaced by velocity times the shape, sampled at the share of the duration elapsed.
struct Impulse {
    AnimationCurve shape;
    float duration = 0.0f;
    Vector3 velocity;
    double startTime = 0.0;

    bool HasEndedBy(double time) const;
    // Zero before it starts and once it has ended.
    Vector3 DisplacementAt(double time) const;
};

} // namespace engine
