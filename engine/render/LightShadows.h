#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The shadows a light casts: none, hard-edged, or with edges softened over a few texels.
enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
    static constexpr EnumName<LightShadows> table[] = {
        {LightShadows::None, "None"},
        {LightShadows::Hard, "Hard"},
        {LightShadows::Soft, "Soft"},
    };
};

} // namespace engine
