#pragma once

namespace PlayableUtilities {

// The playable edition's easing curves.
class EasingFunctions {
public:
    // Not clamped: past 1 it comes back down.
    static float EaseOutSine(float v);
    // v and the result clamped to 0..1.
    static float EaseOutQuad(float v);
};

} // namespace PlayableUtilities
