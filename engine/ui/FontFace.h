#pragma once

#include "engine/ui/FontMetrics.h"
#include "engine/ui/GlyphBitmap.h"

namespace engine {

// Where a font's glyphs come from. Pixel sizes are em sizes.
class FontFace {
public:
    virtual ~FontFace() = default;

    virtual bool HasGlyph(char32_t codePoint) const = 0;
    virtual FontMetrics Metrics(float pixelSize) const = 0;
    // Only for a code point it has.
    virtual GlyphBitmap Rasterize(char32_t codePoint, float pixelSize) const = 0;
    // The extra pen movement between the two, in pixels.
    virtual float Kerning(char32_t left, char32_t right, float pixelSize) const = 0;
};

} // namespace engine
