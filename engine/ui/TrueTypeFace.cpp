/*
 * Reads one font through stb_truetype and answers for its glyphs, metrics and kerning.
 * Construction parses the bytes or throws, so the queries can rely on an initialised font. Each
 * query takes a pixel size and scales font units through Scale.
 */
#include "engine/ui/TrueTypeFace.h"

#include <stb_truetype.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/platform/Files.h"

namespace engine {

struct TrueTypeFace::Info {
    stbtt_fontinfo font;
};

// stb_truetype keeps a pointer into the data instead of copying it, so bytes_ must stay unchanged
// for as long as info_ is used.
TrueTypeFace::TrueTypeFace(std::vector<std::uint8_t> bytes, const std::string& source)
    : bytes_(std::move(bytes)), info_(std::make_unique<Info>())
{
    // Empty input is caught before stb_truetype reads from it. Index 0 picks the first font of a
    // collection.
    const int offset = bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info_->font, bytes_.data(), offset) == 0) {
        throw std::runtime_error(source + " holds no font");
    }
}

// Defined here because unique_ptr needs the complete Info to delete it.
TrueTypeFace::~TrueTypeFace() = default;

std::unique_ptr<TrueTypeFace> TrueTypeFace::Load(const std::filesystem::path& path)
{
    BytesReadResult read = Files::ReadAllBytes(path);
    if (!read.succeeded) {
        throw std::runtime_error("cannot read the font " + path.string() + ": " + read.error);
    }
    return std::make_unique<TrueTypeFace>(std::move(read.contents), path.string());
}

bool TrueTypeFace::HasGlyph(char32_t codePoint) const
{
    // Index 0 is the font's missing-glyph shape, so it counts as not found.
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint)) != 0;
}

FontMetrics TrueTypeFace::Metrics(float pixelSize) const
{
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &lineGap);
    const float scale = Scale(pixelSize);
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
            static_cast<float>(lineGap) * scale};
}

GlyphBitmap TrueTypeFace::Rasterize(char32_t codePoint, float pixelSize) const
{
    // A character the font lacks gives index 0 and is drawn as the missing-glyph shape; call
    // HasGlyph first to tell.
    const int glyph = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint));
    const float scale = Scale(pixelSize);
    GlyphBitmap bitmap;
    int right = 0;
    int bottom = 0;
    // The box is relative to the baseline with y pointing down, so yOffset is usually negative.
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &bitmap.xOffset, &bitmap.yOffset, &right, &bottom);
    bitmap.width = std::max(right - bitmap.xOffset, 0);
    bitmap.height = std::max(bottom - bitmap.yOffset, 0);
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    // A space has an empty box: nothing is drawn, but its advance is still filled in below.
    if (!bitmap.coverage.empty()) {
        stbtt_MakeGlyphBitmap(&info_->font, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale,
                              scale, glyph);
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    bitmap.advance = static_cast<float>(advance) * scale;
    return bitmap;
}

float TrueTypeFace::Kerning(char32_t left, char32_t right, float pixelSize) const
{
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
           Scale(pixelSize);
}

// The pixel size is that of the em square: with 2048 units to the em, size 16 scales by 1/128, so
// an advance of 1024 becomes 8 pixels.
float TrueTypeFace::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, pixelSize); }

} // namespace engine
