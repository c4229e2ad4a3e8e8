/*
 * Builds and reads a particle setting whose mode decides which fields count: each constructor
 * fills the fields its mode needs, Evaluate reads only those, and Fields passes them all to a
 * visitor whatever the mode.
 */
#include "engine/particles/MinMaxCurve.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace engine {

MinMaxCurve::MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}

MinMaxCurve::MinMaxCurve(float min, float max)
    : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max)
{
}

MinMaxCurve::MinMaxCurve(float multiplier, AnimationCurve curve)
    : mode(ParticleSystemCurveMode::Curve), curve(std::move(curve)), curveMultiplier(multiplier)
{
}

float MinMaxCurve::Evaluate(float time, float random01) const
{
    switch (mode) {
    case ParticleSystemCurveMode::Curve: return curve.Evaluate(time) * curveMultiplier;
    // Between 2 and 6, a random01 of 0.25 gives 3; time plays no part.
    case ParticleSystemCurveMode::TwoConstants: return Lerp(constantMin, constantMax, random01);
    case ParticleSystemCurveMode::Constant: break;
    }
    return constantMax;
}

void MinMaxCurve::Fields(FieldVisitor& v)
{
    v.Field("mode", mode);
    v.Field("constantMin", constantMin);
    v.Field("constantMax", constantMax);
    v.Field("curveMultiplier", curveMultiplier);
    v.Field("curve", curve);
}

} // namespace engine
