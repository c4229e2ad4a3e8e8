#pragma once

#include "engine/platform/PixelSize.h"

#include <optional>

namespace engine {

// The render resolution the game asks for, kept for the application to apply to its window
// or surface; nothing here changes how frames are drawn. The screen's facts themselves are
// in DeviceInfo.
class Screen {
public:
    // A size that is not positive is a programming error.
    static void SetResolution(int width, int height, bool fullScreen);
    // Empty until asked for.
    static std::optional<PixelSize> RequestedResolution();
    static bool fullScreen();
};

} // namespace engine
