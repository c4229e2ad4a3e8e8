#pragma once

#include "engine/core/EnumNames.h"

namespace Utilities {

// The kinds of typed shake; the shake component knows it as ObjectShakeAnimation::ShakeType.
enum class ObjectShakeType { Weak = 0, Strong = 1 };

} // namespace Utilities

template <>
struct engine::EnumNames<Utilities::ObjectShakeType> {
    static constexpr engine::EnumName<Utilities::ObjectShakeType> table[] = {
        {Utilities::ObjectShakeType::Weak, "Weak"},
        {Utilities::ObjectShakeType::Strong, "Strong"},
    };
};
