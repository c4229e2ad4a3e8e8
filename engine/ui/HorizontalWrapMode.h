#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// What text wider than its rectangle does: wrap onto more lines, or run past the sides.
enum class HorizontalWrapMode { Wrap, Overflow };

template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr EnumName<HorizontalWrapMode> table[] = {{HorizontalWrapMode::Wrap, "Wrap"},
                                                             {HorizontalWrapMode::Overflow, "Overflow"}};
};

} // namespace engine
