#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// How a MinMaxCurve gives its value: one constant, a curve over time, or a random pick
// between two constants.
enum class ParticleSystemCurveMode { Constant, Curve, TwoConstants };

template <>
struct EnumNames<ParticleSystemCurveMode> {
    static constexpr EnumName<ParticleSystemCurveMode> table[] = {
        {ParticleSystemCurveMode::Constant, "Constant"},
        {ParticleSystemCurveMode::Curve, "Curve"},
        {ParticleSystemCurveMode::TwoConstants, "TwoConstants"},
    };
};

} // namespace engine
