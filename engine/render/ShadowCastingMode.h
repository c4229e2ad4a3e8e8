#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Whether a renderer's opaque materials draw into the main light's shadow map.
enum class ShadowCastingMode { Off, On };

template <>
struct EnumNames<ShadowCastingMode> {
    static constexpr EnumName<ShadowCastingMode> table[] = {
        {ShadowCastingMode::Off, "Off"},
        {ShadowCastingMode::On, "On"},
    };
};

} // namespace engine
