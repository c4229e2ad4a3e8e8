#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Which faces of a material's triangles are left undrawn: those facing away from the camera,
// those facing it, or none (both sides draw).
enum class CullMode { Back, Front, Off };

template <>
struct EnumNames<CullMode> {
    static constexpr EnumName<CullMode> table[] = {
        {CullMode::Back, "Back"},
        {CullMode::Front, "Front"},
        {CullMode::Off, "Off"},
    };
};

} // namespace engine
