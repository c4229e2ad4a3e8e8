#pragma once

#include "engine/platform/PixelSize.h"

#include <optional>

namespace engine {

// The render resolution the game asks for: the screen's cameras draw at this size and the
// picture is scaled to the window, while the UI and input stay in the window's own pixels.
// The screen's facts themselves are in DeviceInfo.
class Screen {
public:
    // A size that is not positive is a programming error.
    static void SetResolution(int width, int height, bool fullScreen);
    // Back to drawing at the window's size.
    static void ResetResolution();
    // Empty until asked for.
    static std::optional<PixelSize> RequestedResolution();
    static bool fullScreen();
};

} // namespace engine
