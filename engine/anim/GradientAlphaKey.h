/*
 * Holds an alpha value with its time and serializes both.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// An alpha stop of a Gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}

    void Fields(FieldVisitor& v)
    {
        v.Field("alpha", alpha);
        v.Field("time", time);
    }

    // Floats compare exactly, so a key with a NaN in it is unequal even to itself.
    bool operator==(const GradientAlphaKey&) const = default;
};

} // namespace engine
