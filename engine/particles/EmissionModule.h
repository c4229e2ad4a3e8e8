#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/particles/Burst.h"
#include "engine/particles/MinMaxCurve.h"

namespace engine {

// How many particles a playing system emits: a rate per second (read along the cycle) and
// bursts at set times of each cycle.
struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    void Fields(FieldVisitor& v)
    {
        v.Field("enabled", enabled);
        v.Field("rateOverTime", rateOverTime);
        v.Field("bursts", bursts);
    }
};

} // namespace engine
