/*
 * Names the ways a spline joint can tie its two neighbouring points together, with a text name for
 * each.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Utilities {

enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

} // namespace Utilities

template <>
struct engine::EnumNames<Utilities::BezierControlPointMode> {
    // A new mode needs its own row here.
    static constexpr engine::EnumName<Utilities::BezierControlPointMode> table[] = {
        {Utilities::BezierControlPointMode::Free, "Free"},
        {Utilities::BezierControlPointMode::Aligned, "Aligned"},
        {Utilities::BezierControlPointMode::Mirrored, "Mirrored"}};
};
