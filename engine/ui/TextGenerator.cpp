/*
 * Turns a UTF-8 string into positioned glyph quads with texture coordinates, and measures the room
 * the same string would take. Every call builds a fresh Shaped, which decodes the text, fetches
 * its glyphs at a whole pixel size and breaks it into lines. Layout runs in pixels with y pointing
 * up, and results are multiplied back into rectangle units at the end. Drawing and measuring share
 * the line breaking and the block height, so a change to either affects both.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Upper end of the clamp on the drawn size. A font size of 300 at 2 pixels per unit asks for 600
// and gets 512; UnitsPerPixel then becomes 300/512, so the text keeps its laid-out size and only
// loses sharpness.
constexpr int kLargestPixelSize = 512;
// Layout slack, in pixels, so text measured to fit a rectangle exactly still fits it.
constexpr float kSlack = 0.01f;

// Line feeds and other control characters draw nothing and take no room.
bool IsControl(char32_t codePoint) { return codePoint < 0x20 || codePoint == 0x7F; }

// A half-open range of character indices, with its width in pixels. An empty line has begin equal
// to end.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

// The text's characters and their glyphs at one pixel size, with the pen moves between them.
class Shaped {
public:
    // The font must not be null: it is dereferenced before the body runs, so callers check it
    // first.
    Shaped(std::string_view text, const TextGenerationSettings& settings)
        : font_(*settings.font),
          pixelSize_(std::clamp(static_cast<int>(std::lround(static_cast<float>(settings.fontSize) *
                                                             std::max(settings.pixelsPerUnit, 0.0f))),
                                1, kLargestPixelSize)),
          atlas_(font_.AtlasFor(pixelSize_)), codePoints_(DecodeUtf8(text))
    {
        glyphs_.reserve(codePoints_.size());
        for (char32_t codePoint : codePoints_) {
            // Control characters still get an entry, so that glyphs_ and codePoints_ share the
            // same indices.
            glyphs_.push_back(IsControl(codePoint) ? FontAtlas::Glyph{} : atlas_.GetGlyph(codePoint));
        }
        // Derived from the rounded size, not from pixelsPerUnit, so rounding does not change the
        // layout's scale. Size 14 at 1.25 gives 17.5, drawn at 18 pixels, and each pixel is then
        // 14/18 of a unit.
        unitsPerPixel_ = settings.fontSize > 0 ? static_cast<float>(settings.fontSize) / pixelSize_ : 0.0f;
    }

    FontAtlas& Atlas() const { return atlas_; }
    FontMetrics Metrics() const { return font_.Metrics(pixelSize_); }
    float UnitsPerPixel() const { return unitsPerPixel_; }
    char32_t CodePoint(std::size_t i) const { return codePoints_[i]; }
    const FontAtlas::Glyph& Glyph(std::size_t i) const { return glyphs_[i]; }

    // How far the pen moves before drawing character i, after character i - 1 of its line.
    float Kerning(std::size_t lineBegin, std::size_t i) const
    {
        // The first character of a line has no left neighbour, so a pair split by a line break is
        // not kerned.
        return i > lineBegin
                   ? font_.Kerning(codePoints_[i - 1], glyphs_[i - 1].face, codePoints_[i], glyphs_[i].face, pixelSize_)
                   : 0.0f;
    }

    // Lines in pixels; a width of zero or less does not wrap.
    std::vector<Line> BreakLines(float wrapWidth) const
    {
        std::vector<Line> lines;
        std::size_t paragraph = 0;
        while (true) {
            // The line feed itself belongs to no line. Empty text gives one empty line, and "a\n"
            // gives two, the second empty.
            const auto feed =
                std::find(codePoints_.begin() + static_cast<std::ptrdiff_t>(paragraph), codePoints_.end(), U'\n');
            const auto paragraphEnd = static_cast<std::size_t>(feed - codePoints_.begin());
            BreakParagraph(paragraph, paragraphEnd, wrapWidth, lines);
            if (feed == codePoints_.end()) {
                return lines;
            }
            paragraph = paragraphEnd + 1;
        }
    }

private:
    void BreakParagraph(std::size_t begin, std::size_t end, float wrapWidth, std::vector<Line>& lines) const
    {
        std::size_t start = begin;
        // The body runs at least once, so an empty paragraph still yields a line.
        do {
            std::size_t lineEnd = end;
            std::size_t next = end;
            std::size_t lastSpace = start;
            float pen = 0.0f;
            for (std::size_t i = start; i < end; ++i) {
                const float right = pen + Kerning(start, i) + glyphs_[i].advance;
                // Spaces never cause a break; they may hang past the width. Requiring i > start
                // leaves at least one character on each line, without which a width narrower than
                // a glyph would loop forever.
                if (wrapWidth > 0.0f && codePoints_[i] != ' ' && right > wrapWidth + kSlack && i > start) {
                    // With advances of 10, no kerning and a width of 35, "ab cd" overflows at 'c'
                    // (40). The line ends at the space, index 2, and the next starts at 3. Without
                    // a space after the line's start, the break falls just before character i.
                    lineEnd = lastSpace > start ? lastSpace : i;
                    next = lineEnd;
                    while (next < end && codePoints_[next] == ' ') {
                        ++next;
                    }
                    break;
                }
                if (codePoints_[i] == ' ') {
                    lastSpace = i;
                }
                pen = right;
            }
            // Measured again because pen may include characters that moved to the next line.
            lines.push_back({start, lineEnd, Width(start, lineEnd)});
            start = next;
        } while (start < end);
    }

    // Trailing blanks take no room.
    float Width(std::size_t begin, std::size_t end) const
    {
        while (end > begin && codePoints_[end - 1] == ' ') {
            --end;
        }
        float pen = 0.0f;
        for (std::size_t i = begin; i < end; ++i) {
            pen += Kerning(begin, i) + glyphs_[i].advance;
        }
        return pen;
    }

    // The order of these members matters: atlas_ is initialised from font_ and pixelSize_, so it
    // must be declared after both.
    Font& font_;
    int pixelSize_;
    FontAtlas& atlas_;
    std::vector<char32_t> codePoints_;
    std::vector<FontAtlas::Glyph> glyphs_;
    float unitsPerPixel_ = 0.0f;
};

// Counts one line step fewer than there are lines, plus one ascent-to-descent extent; descent is
// normally negative, so subtracting it adds. Ascent 12, descent -4, line height 18 and spacing 1
// give 2 * 18 + 16 = 52 for three lines. The zero case also keeps the unsigned lineCount - 1 from
// wrapping round.
float BlockHeight(std::size_t lineCount, const FontMetrics& metrics, float lineSpacing)
{
    return lineCount == 0 ? 0.0f
                          : static_cast<float>(lineCount - 1) * metrics.LineHeight() * lineSpacing +
                                (metrics.ascent - metrics.descent);
}

// Both helpers rely on TextAnchor listing its values row by row, three to a row: MiddleRight is 5,
// so column 2 and row 1.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

Rect UvOf(const Rect& pixels, const Texture& texture)
{
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    return {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

} // namespace

TextGenerator::Result TextGenerator::Generate(std::string_view text, const Rect& rect,
                                              const TextGenerationSettings& settings)
{
    Result result;
    // The size check also keeps toUnits above zero, which the rectangle is divided by below.
    if (settings.font == nullptr || settings.fontSize <= 0) {
        return result;
    }
    const Shaped shaped(text, settings);
    const float toUnits = shaped.UnitsPerPixel();
    const Rect pixels(rect.x / toUnits, rect.y / toUnits, rect.width / toUnits, rect.height / toUnits);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // BreakLines takes zero as "do not wrap", so a collapsed rectangle is given a tiny positive
    // width and still wraps.
    std::vector<Line> lines = shaped.BreakLines(wrap ? std::max(pixels.width, kSlack) : 0.0f);
    const FontMetrics metrics = shaped.Metrics();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        // Drops lines from the end before the block is placed, so the alignment applies to what
        // remains. With lines of 18 and an extent of 16, a height of 40 keeps two lines (34) out
        // of three (52). A rectangle too short for one line keeps none.
        while (!lines.empty() && BlockHeight(lines.size(), metrics, settings.lineSpacing) > pixels.height + kSlack) {
            lines.pop_back();
        }
    }
    const float blockHeight = BlockHeight(lines.size(), metrics, settings.lineSpacing);
    const float top = pixels.y + pixels.height;
    const int row = Row(settings.alignment);
    // For a rectangle from 0 to 100 and a block of 34, the block's top is 100, 67 or 34 by row. A
    // block taller than the rectangle makes the middle row spill equally above and below.
    const float blockTop = row == 0   ? top
                           : row == 1 ? top - (pixels.height - blockHeight) / 2.0f
                                      : pixels.y + blockHeight;
    const int column = Column(settings.alignment);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        // Each baseline is computed from the block's top and then rounded, so rounding errors do
        // not build up from line to line.
        const float baseline = std::round(blockTop - metrics.ascent -
                                          static_cast<float>(index) * metrics.LineHeight() * settings.lineSpacing);
        // Negative when the line is wider than the rectangle: centred text then spills on both
        // sides, right-aligned text on the left.
        const float slack = pixels.width - line.width;
        float pen = pixels.x + (column == 0 ? 0.0f : column == 1 ? slack / 2.0f : slack);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            pen += shaped.Kerning(line.begin, i);
            const FontAtlas::Glyph& glyph = shaped.Glyph(i);
            if (glyph.pixels.width > 0.0f) {
                // Only the drawn position is rounded. The pen keeps its fraction, or the error
                // would grow along the line.
                const float left = std::round(pen) + static_cast<float>(glyph.xOffset);
                // yOffset counts downwards from the baseline: baseline 50, offset -10 and height
                // 12 span 60 down to 48.
                const float glyphTop = baseline - static_cast<float>(glyph.yOffset);
                result.glyphs.push_back({shaped.CodePoint(i),
                                         glyph,
                                         Rect(left * toUnits, (glyphTop - glyph.pixels.height) * toUnits,
                                              glyph.pixels.width * toUnits, glyph.pixels.height * toUnits),
                                         {}});
            }
            pen += glyph.advance;
        }
    }
    // Texture coordinates last: asking for glyphs may have grown the atlas.
    for (PlacedGlyph& placed : result.glyphs) {
        placed.uv = UvOf(placed.glyph.pixels, *shaped.Atlas().GetTexture());
    }
    result.lineCount = static_cast<int>(lines.size());
    result.atlas = &shaped.Atlas();
    result.atlasGeneration = shaped.Atlas().Generation();
    return result;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings)
{
    if (settings.font == nullptr || settings.fontSize <= 0) {
        return 0.0f;
    }
    const Shaped shaped(text, settings);
    float widest = 0.0f;
    // Zero turns wrapping off whatever the settings say; line feeds still separate lines.
    for (const Line& line : shaped.BreakLines(0.0f)) {
        widest = std::max(widest, line.width);
    }
    return widest * shaped.UnitsPerPixel();
}

float TextGenerator::PreferredHeight(std::string_view text, float width, const TextGenerationSettings& settings)
{
    if (settings.font == nullptr || settings.fontSize <= 0) {
        return 0.0f;
    }
    const Shaped shaped(text, settings);
    const float toUnits = shaped.UnitsPerPixel();
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Uses the same wrap width rule as Generate, but never truncates. Empty text counts as one
    // line, so its height is not zero.
    const std::size_t lineCount = shaped.BreakLines(wrap ? std::max(width / toUnits, kSlack) : 0.0f).size();
    return BlockHeight(lineCount, shaped.Metrics(), settings.lineSpacing) * toUnits;
}

} // namespace engine
