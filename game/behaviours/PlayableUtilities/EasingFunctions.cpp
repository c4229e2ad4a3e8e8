/*
 * Computes two ease-out curves that start fast and flatten out as v nears 1.
 */
#include "game/behaviours/PlayableUtilities/EasingFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PlayableUtilities {

float EasingFunctions::EaseOutSine(float v) { return std::sin(v * std::numbers::pi_v<float> / 2.0f); }

float EasingFunctions::EaseOutQuad(float v)
{
    const float c = std::clamp(v, 0.0f, 1.0f);
    // The curve peaks at c = 1: 0.5 gives 0.5 * 1.5 = 0.75, and inputs above 1 stay at 1.
    return std::clamp(c * (2.0f - c), 0.0f, 1.0f);
}

} // namespace PlayableUtilities
