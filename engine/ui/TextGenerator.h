#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/HorizontalWrapMode.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalWrapMode.h"

namespace engine {

class Font;

// How to lay text out. Glyphs are drawn at fontSize times pixelsPerUnit pixels (rounded, at
// most 512), so text stays sharp on a scaled canvas, and measured in rectangle units.
struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;
    float pixelsPerUnit = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
};

// Lays UTF-8 text out in a rectangle: lines end at line feeds and, when wrapping, at the last
// space that keeps a line within the width (a word wider than the width is broken between
// characters); pen moves include kerning. Lines are lineSpacing times the font's line height
// apart; the block of lines and each line within it are placed by the alignment. Bytes that
// are not UTF-8 read as U+FFFD.
class TextGenerator {
public:
    struct PlacedGlyph {
        char32_t codePoint = 0;
        FontAtlas::Glyph glyph;
        // In the rectangle's space, and in the atlas's texture coordinates.
        Rect rect;
        Rect uv;
    };
    struct Result {
        // Only glyphs with pixels; blanks move the pen without one.
        std::vector<PlacedGlyph> glyphs;
        int lineCount = 0;
        FontAtlas* atlas = nullptr;
        // The atlas's generation the texture coordinates belong to.
        std::uint64_t atlasGeneration = 0;
    };

    // Empty without a font.
    static Result Generate(std::string_view text, const Rect& rect, const TextGenerationSettings& settings);
    // The width of the longest line without wrapping.
    static float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    // The height of every line, wrapped (as the settings say) at the width.
    static float PreferredHeight(std::string_view text, float width, const TextGenerationSettings& settings);
};

} // namespace engine
