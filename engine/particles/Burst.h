#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// count particles at once, time seconds into each cycle of the system.
struct Burst {
    float time = 0.0f;
    int count = 30;

    Burst() = default;
    Burst(float time, int count) : time(time), count(count) {}

    void Fields(FieldVisitor& v)
    {
        v.Field("time", time);
        v.Field("count", count);
    }
};

} // namespace engine
