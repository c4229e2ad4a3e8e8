#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// Makes a limit soft: past it, a spring pulls back instead of a hard stop (spring 0: hard).
struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;

    void Fields(FieldVisitor& v)
    {
        v.Field("spring", spring);
        v.Field("damper", damper);
    }
};

} // namespace engine
