#include "engine/platform/PixelSize.h"

#include <algorithm>
#include <cstdint>

namespace engine {

PixelSize PixelSize::ScaledDownToFit(PixelSize bounds) const
{
    if (width <= bounds.width && height <= bounds.height) {
        return *this;
    }
    // Integer arithmetic, so the limiting side lands exactly on the bound.
    const std::int64_t w = width;
    const std::int64_t h = height;
    if (w * bounds.height >= h * bounds.width) {
        return {bounds.width, static_cast<int>(std::max<std::int64_t>(1, h * bounds.width / w))};
    }
    return {static_cast<int>(std::max<std::int64_t>(1, w * bounds.height / h)), bounds.height};
}

} // namespace engine
