#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/particles/MinMaxCurve.h"

namespace engine {

// Scales each particle's start size by its size at its age (0 at birth, 1 at death).
struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;

    void Fields(FieldVisitor& v)
    {
        v.Field("enabled", enabled);
        v.Field("size", size);
    }
};

} // namespace engine
