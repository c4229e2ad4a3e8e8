#pragma once

#include "engine/anim/Gradient.h"
#include "engine/core/Color.h"
#include "engine/particles/ParticleSystemGradientMode.h"

namespace engine {

class FieldVisitor;

// A particle colour setting: one colour, a gradient over time, a random blend between two
// colours, or a random point of the gradient. A colour or a gradient converts to one.
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white;
    // The colour of Color mode.
    Color colorMax = Color::white;
    // Blended or fixed, as its own mode says.
    Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& color);
    MinMaxGradient(const Color& min, const Color& max);
    MinMaxGradient(const Gradient& gradient);

    Color color() const { return colorMax; }

    // time: 0..1 along the gradient; random01 picks the blend or the gradient's point.
    Color Evaluate(float time, float random01) const;

    void Fields(FieldVisitor& v);
};

} // namespace engine
