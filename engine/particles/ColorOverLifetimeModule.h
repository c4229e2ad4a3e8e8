#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/particles/MinMaxGradient.h"

namespace engine {

// Tints each particle by its colour at its age (0 at birth, 1 at death), over its start colour.
struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color = Color::white;

    void Fields(FieldVisitor& v)
    {
        v.Field("enabled", enabled);
        v.Field("color", color);
    }
};

} // namespace engine
