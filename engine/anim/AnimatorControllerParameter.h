#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// A parameter of a controller with its starting value (the default of its type).
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;

    void Fields(FieldVisitor& v)
    {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("defaultFloat", defaultFloat);
        v.Field("defaultInt", defaultInt);
        v.Field("defaultBool", defaultBool);
    }
};

} // namespace engine
