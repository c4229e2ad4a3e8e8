/*
 * Holds one process-wide resolution request, which SetResolution replaces whole once the size is
 * checked and the getters read back.
 */
#include "engine/render/Screen.h"

#include "engine/core/ProgrammingError.h"

#include <string>

namespace engine {

namespace {

struct ResolutionRequest {
    std::optional<PixelSize> size;
    bool fullScreen = true;
};

ResolutionRequest& Request()
{
    static ResolutionRequest request;
    return request;
}

} // namespace

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    if (width <= 0 || height <= 0) {
        throw ProgrammingError("a render resolution needs a positive size, not " + std::to_string(width) + "x" +
                               std::to_string(height));
    }
    Request() = {PixelSize{width, height}, fullScreen};
}

void Screen::ResetResolution()
{
    // A fresh request has no size and fullScreen true, so resetting also drops an earlier choice
    // of windowed mode.
    Request() = {};
}

std::optional<PixelSize> Screen::RequestedResolution()
{
    return Request().size;
}

bool Screen::fullScreen()
{
    return Request().fullScreen;
}

} // namespace engine
