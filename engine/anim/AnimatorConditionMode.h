#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// If and IfNot test a bool or trigger; Greater and Less a float or int against the threshold;
// Equals and NotEqual an int (or float) against it.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

} // namespace engine

template <>
struct engine::EnumNames<engine::AnimatorConditionMode> {
    using M = engine::AnimatorConditionMode;
    static constexpr engine::EnumName<M> table[] = {{M::If, "If"},         {M::IfNot, "IfNot"},
                                                    {M::Greater, "Greater"}, {M::Less, "Less"},
                                                    {M::Equals, "Equals"}, {M::NotEqual, "NotEqual"}};
};
