/*
 * Builds and reads a colour setting whose mode decides which fields count. Evaluate uses time only
 * for Gradient mode and random01 only for the two random modes, while Fields passes every field to
 * a visitor whatever the mode.
 */
#include "engine/particles/MinMaxGradient.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

MinMaxGradient::MinMaxGradient(const Color& color) : colorMin(color), colorMax(color) {}

MinMaxGradient::MinMaxGradient(const Color& min, const Color& max)
    : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max)
{
}

MinMaxGradient::MinMaxGradient(const Gradient& gradient) : mode(ParticleSystemGradientMode::Gradient), gradient(gradient)
{
}

Color MinMaxGradient::Evaluate(float time, float random01) const
{
    switch (mode) {
    case ParticleSystemGradientMode::Gradient: return gradient.Evaluate(time);
    case ParticleSystemGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, random01);
    // random01 serves as the position along the gradient, so a caller passing the same value each
    // time keeps the same colour.
    case ParticleSystemGradientMode::RandomColor: return gradient.Evaluate(random01);
    case ParticleSystemGradientMode::Color: break;
    }
    return colorMax;
}

void MinMaxGradient::Fields(FieldVisitor& v)
{
    v.Field("mode", mode);
    v.Field("colorMin", colorMin);
    v.Field("colorMax", colorMax);
    v.Field("gradient", gradient);
}

} // namespace engine
