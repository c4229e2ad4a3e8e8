#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace engine {

// A call a clip makes at a time: the handlers registered under functionName on the animator's
// object get it, with its text.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;

    void Fields(FieldVisitor& v)
    {
        v.Field("time", time);
        v.Field("functionName", functionName);
        v.Field("stringParameter", stringParameter);
    }
};

} // namespace engine
