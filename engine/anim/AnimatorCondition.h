#pragma once

#include <string>

#include "engine/anim/AnimatorConditionMode.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// One condition of a transition on a parameter of the controller.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;

    void Fields(FieldVisitor& v)
    {
        v.Field("mode", mode);
        v.Field("parameter", parameter);
        v.Field("threshold", threshold);
    }
};

} // namespace engine
