#pragma once

namespace Utilities {

// Quadratic easing over 0..1; the input is clamped to 0..1.
class EasingFunctions {
public:
    static float EaseInQuad(float v);
    static float EaseOutQuad(float v);
};

} // namespace Utilities
