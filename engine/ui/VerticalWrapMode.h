#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// What text taller than its rectangle does: leave out the lines that do not fit wholly, or
// run past the top and bottom.
enum class VerticalWrapMode { Truncate, Overflow };

template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr EnumName<VerticalWrapMode> table[] = {{VerticalWrapMode::Truncate, "Truncate"},
                                                           {VerticalWrapMode::Overflow, "Overflow"}};
};

} // namespace engine
