#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// A trigger is a bool that a transition resets when it fires on it.
enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

} // namespace engine

template <>
struct engine::EnumNames<engine::AnimatorControllerParameterType> {
    using T = engine::AnimatorControllerParameterType;
    static constexpr engine::EnumName<T> table[] = {
        {T::Float, "Float"}, {T::Int, "Int"}, {T::Bool, "Bool"}, {T::Trigger, "Trigger"}};
};
