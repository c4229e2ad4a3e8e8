#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FontFace.h"

namespace engine {

// The glyphs of a TrueType or OpenType font file, rasterised by stb_truetype, with the kerning
// of its kern or GPOS table.
class TrueTypeFace final : public FontFace {
public:
    // Throws std::runtime_error naming the source when the bytes hold no font.
    TrueTypeFace(std::vector<std::uint8_t> bytes, const std::string& source);
    ~TrueTypeFace() override;

    // Throws std::runtime_error naming the file when it cannot be read or holds no font.
    static std::unique_ptr<TrueTypeFace> Load(const std::filesystem::path& path);

    bool HasGlyph(char32_t codePoint) const override;
    FontMetrics Metrics(float pixelSize) const override;
    GlyphBitmap Rasterize(char32_t codePoint, float pixelSize) const override;
    float Kerning(char32_t left, char32_t right, float pixelSize) const override;

private:
    struct Info;

    float Scale(float pixelSize) const;

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<Info> info_;
};

} // namespace engine
