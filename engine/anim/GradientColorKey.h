#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// A colour stop of a Gradient; only the colour's r, g and b are used.
struct GradientColorKey {
    Color color = Color::white;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color, float time) : color(color), time(time) {}

    void Fields(FieldVisitor& v)
    {
        v.Field("color", color);
        v.Field("time", time);
    }
};

} // namespace engine
