/*
 * Names what a walker does on reaching the spline's end, with a text name for each choice.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Utilities {

enum class SplineWalkerMode { Once = 0, Loop = 1, PingPong = 2 };

} // namespace Utilities

template <>
struct engine::EnumNames<Utilities::SplineWalkerMode> {
    // A new mode needs its own row here.
    static constexpr engine::EnumName<Utilities::SplineWalkerMode> table[] = {
        {Utilities::SplineWalkerMode::Once, "Once"},
        {Utilities::SplineWalkerMode::Loop, "Loop"},
        {Utilities::SplineWalkerMode::PingPong, "PingPong"}};
};
