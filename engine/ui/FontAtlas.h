#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Rect.h"
#include "engine/ui/GlyphBitmap.h"

namespace engine {

class Texture;

// The glyphs of one font at one pixel size, packed into one texture (white, the coverage in
// alpha) as they are first asked for. When full, the texture grows: glyphs keep their
// pixels, but their texture coordinates change, so Generation() counts the growths.
class FontAtlas {
public:
    struct Glyph {
        // In the texture's pixels from its bottom-left; empty for a glyph with no pixels.
        Rect pixels;
        int xOffset = 0;
        int yOffset = 0;
        float advance = 0.0f;
        // Which of the font's faces drew it; -1 for the drawn box.
        int face = -1;
        // It stands for a code point no face has.
        bool replacement = false;
    };

    // `rasterize` gives a code point's bitmap and face, or nothing when no face has it.
    using Rasterizer = std::function<bool(char32_t codePoint, GlyphBitmap& bitmap, int& face)>;

    FontAtlas(int pixelSize, Rasterizer rasterize);
    ~FontAtlas();

    // A code point no face has gets U+FFFD, or failing that a drawn box.
    const Glyph& GetGlyph(char32_t codePoint);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    std::uint64_t Generation() const { return generation_; }

private:
    Glyph Pack(const GlyphBitmap& bitmap, int face);
    const Glyph& Replacement();
    GlyphBitmap Box() const;
    // Where a bitmap of that size goes, growing the texture when it does not fit.
    Rect Place(int width, int height);
    void Grow();

    Rasterizer rasterize_;
    std::shared_ptr<Texture> texture_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int pixelSize_;
    int shelfX_;
    int shelfY_;
    int shelfHeight_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace engine
