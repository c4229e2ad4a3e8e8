#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// How a MinMaxGradient gives its colour: one colour, a gradient over time, a random blend
// of two colours, or a random point of the gradient.
enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, RandomColor };

template <>
struct EnumNames<ParticleSystemGradientMode> {
    static constexpr EnumName<ParticleSystemGradientMode> table[] = {
        {ParticleSystemGradientMode::Color, "Color"},
        {ParticleSystemGradientMode::Gradient, "Gradient"},
        {ParticleSystemGradientMode::TwoColors, "TwoColors"},
        {ParticleSystemGradientMode::RandomColor, "RandomColor"},
    };
};

} // namespace engine
