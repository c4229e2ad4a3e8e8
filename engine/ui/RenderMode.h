#pragma once

namespace engine {

// Where a canvas lies: over the whole screen, or on a plane in front of a camera.
enum class RenderMode {
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
};

} // namespace engine
