#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// A way out of a state to another of its layer. It fires when all its conditions hold and, with
// an exit time, once the state's normalized time has reached exitTime (in each loop when the
// state loops and exitTime is below 1); one with neither conditions nor exit time never fires.
// The two states blend over `duration` seconds.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;

    void Fields(FieldVisitor& v)
    {
        v.Field("destination", destination);
        v.Field("conditions", conditions);
        v.Field("hasExitTime", hasExitTime);
        v.Field("exitTime", exitTime);
        v.Field("duration", duration);
    }
};

} // namespace engine
