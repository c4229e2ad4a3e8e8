#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/particles/ParticleSystemCurveMode.h"

namespace engine {

class FieldVisitor;

// A particle setting that is a constant, a curve times a multiplier, or a random value
// between two constants. A plain number converts to a constant.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.0f;
    // The constant of Constant mode.
    float constantMax = 0.0f;
    AnimationCurve curve;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant);
    MinMaxCurve(float min, float max);
    MinMaxCurve(float multiplier, AnimationCurve curve);

    float constant() const { return constantMax; }

    // time: 0..1 along whatever the curve spans; random01 places the value between the two
    // constants.
    float Evaluate(float time, float random01) const;

    void Fields(FieldVisitor& v);
};

} // namespace engine
