/*
 * Quadratic curves that both run from 0 to 1.
 */
#include "game/utilities/EasingFunctions.h"

#include "engine/core/MathUtil.h"

namespace Utilities {

float EasingFunctions::EaseInQuad(float v)
{
    const float c = engine::Clamp01(v);
    return c * c;
}

float EasingFunctions::EaseOutQuad(float v)
{
    const float c = engine::Clamp01(v);
    // At c = 0.5 this gives 0.75, where the ease-in gives 0.25.
    return engine::Clamp01(c * (2.0f - c));
}

} // namespace Utilities
