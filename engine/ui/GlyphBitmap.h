#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One glyph drawn at one pixel size: its coverage, row by row from the top, and where it sits
// against the pen on the baseline (the offset of its top-left pixel, y counted downward), and
// how far it moves the pen on.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    float advance = 0.0f;
    std::vector<std::uint8_t> coverage;
};

} // namespace engine
