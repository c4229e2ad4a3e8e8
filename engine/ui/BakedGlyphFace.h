#pragma once

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/ui/FontFace.h"

namespace engine {

// Glyphs baked ahead at one pixel size (a greyscale atlas PNG and a JSON file of metrics, as
// tools/bake_cjk_glyphs writes them), drawn at other sizes by resampling: area-averaged
// smaller, bilinear larger. It has no kerning.
class BakedGlyphFace final : public FontFace {
public:
    // Throws std::runtime_error naming the file when either cannot be read or is malformed.
    static std::unique_ptr<BakedGlyphFace> Load(const std::filesystem::path& atlasPng,
                                                const std::filesystem::path& metricsJson);

    bool HasGlyph(char32_t codePoint) const override { return glyphs_.contains(codePoint); }
    FontMetrics Metrics(float pixelSize) const override;
    GlyphBitmap Rasterize(char32_t codePoint, float pixelSize) const override;
    float Kerning(char32_t, char32_t, float) const override { return 0.0f; }

private:
    BakedGlyphFace() = default;

    float bakedSize_ = 1.0f;
    FontMetrics bakedMetrics_;
    std::unordered_map<char32_t, GlyphBitmap> glyphs_;
};

} // namespace engine
