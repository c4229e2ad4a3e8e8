#pragma once

namespace engine {

// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    // The same aspect scaled down, if needed, until it fits inside bounds; never scaled up.
    PixelSize ScaledDownToFit(PixelSize bounds) const;

    bool operator==(const PixelSize&) const = default;
};

} // namespace engine
