#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Where a canvas lies: over the whole screen, or on a plane in front of a camera.
enum class RenderMode {
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
};

template <>
struct EnumNames<RenderMode> {
    static constexpr EnumName<RenderMode> table[] = {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                     {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"}};
};

} // namespace engine
