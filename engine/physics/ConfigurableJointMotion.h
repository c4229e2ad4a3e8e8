#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// How a configurable joint lets one axis move: not at all, within its limit, or freely.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

template <>
struct EnumNames<ConfigurableJointMotion> {
    static constexpr EnumName<ConfigurableJointMotion> table[] = {{ConfigurableJointMotion::Locked, "Locked"},
                                                                  {ConfigurableJointMotion::Limited, "Limited"},
                                                                  {ConfigurableJointMotion::Free, "Free"}};
};

} // namespace engine
