/*
 * Loads glyph bitmaps baked at one pixel size and rescales them on request. Load cuts each glyph
 * out of the atlas into its own bitmap, so the atlas image is not kept. Metrics and Rasterize both
 * scale by the requested size over the baked size, and Rasterize resamples the stored bitmap on
 * each call without caching the result.
 */
#include "engine/ui/BakedGlyphFace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/JsonText.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

constexpr int kMostSamples = 8;

// Coverage at a point of the bitmap (pixel centres at +0.5), zero outside it.
float Sample(const GlyphBitmap& bitmap, float x, float y)
{
    // The shift by half a pixel puts whole numbers on pixel centres: x = 0.5 reads column 0 alone,
    // x = 1.0 mixes columns 0 and 1 equally. floor, unlike a plain cast, also rounds down left of
    // the bitmap, so edges fade to zero.
    const float left = std::floor(x - 0.5f);
    const float top = std::floor(y - 0.5f);
    const float fx = x - 0.5f - left;
    const float fy = y - 0.5f - top;
    const auto at = [&bitmap](int column, int row) -> float {
        if (column < 0 || row < 0 || column >= bitmap.width || row >= bitmap.height) {
            return 0.0f;
        }
        return bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)];
    };
    const int column = static_cast<int>(left);
    const int row = static_cast<int>(top);
    const float upper = at(column, row) * (1.0f - fx) + at(column + 1, row) * fx;
    const float lower = at(column, row + 1) * (1.0f - fx) + at(column + 1, row + 1) * fx;
    return upper * (1.0f - fy) + lower * fy;
}

// Maps each target pixel back into the source and averages a grid of samples there. The scale must
// be above zero, since positions are divided by it.
GlyphBitmap Resample(const GlyphBitmap& source, float scale)
{
    GlyphBitmap result;
    result.advance = source.advance * scale;
    // A glyph without pixels, such as a space, still needs its scaled advance.
    if (source.width == 0 || source.height == 0) {
        return result;
    }
    // The near edges round down and the far edges round up, so the scaled glyph is not clipped.
    // With xOffset 3, width 5 and scale 0.5, the box runs from floor(1.5) = 1 to ceil(4.0) = 4 and
    // is 3 wide.
    result.xOffset = static_cast<int>(std::floor(static_cast<float>(source.xOffset) * scale));
    result.yOffset = static_cast<int>(std::floor(static_cast<float>(source.yOffset) * scale));
    result.width = static_cast<int>(std::ceil(static_cast<float>(source.xOffset + source.width) * scale)) - result.xOffset;
    result.height =
        static_cast<int>(std::ceil(static_cast<float>(source.yOffset + source.height) * scale)) - result.yOffset;
    result.coverage.resize(static_cast<std::size_t>(result.width * result.height));
    // Shrinking needs about one sample for each source pixel covered: scale 0.5 takes 2 by 2,
    // scale 0.3 takes 4 by 4. Enlarging takes a single bilinear sample, and below a scale of 1/8
    // the grid stays at 8 by 8.
    const int samples = std::clamp(static_cast<int>(std::ceil(1.0f / scale)), 1, kMostSamples);
    const float step = 1.0f / static_cast<float>(samples);
    for (int row = 0; row < result.height; ++row) {
        for (int column = 0; column < result.width; ++column) {
            float sum = 0.0f;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Goes from the target pixel to glyph space, where offsets count from the
                    // glyph's origin. Subtracting the source offset in the call below then gives
                    // bitmap coordinates.
                    const float x = (static_cast<float>(result.xOffset + column) + (static_cast<float>(sx) + 0.5f) * step) / scale;
                    const float y = (static_cast<float>(result.yOffset + row) + (static_cast<float>(sy) + 0.5f) * step) / scale;
                    sum += Sample(source, x - static_cast<float>(source.xOffset), y - static_cast<float>(source.yOffset));
                }
            }
            const float average = sum / static_cast<float>(samples * samples);
            result.coverage[static_cast<std::size_t>(row * result.width + column)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(average), 0L, 255L));
        }
    }
    return result;
}

GlyphBitmap CutOut(const Image& atlas, const Json& glyph)
{
    GlyphBitmap bitmap;
    const int x = glyph.at("x").get<int>();
    const int y = glyph.at("y").get<int>();
    bitmap.width = glyph.at("width").get<int>();
    bitmap.height = glyph.at("height").get<int>();
    bitmap.xOffset = glyph.at("xOffset").get<int>();
    bitmap.yOffset = glyph.at("yOffset").get<int>();
    bitmap.advance = glyph.at("advance").get<float>();
    // Checked before any pixel is read. A glyph of zero width or height passes and keeps just its
    // offsets and advance.
    if (bitmap.width < 0 || bitmap.height < 0 || x < 0 || y < 0 || x + bitmap.width > atlas.Width() ||
        y + bitmap.height > atlas.Height()) {
        throw std::runtime_error("a glyph lies outside the atlas");
    }
    bitmap.coverage.reserve(static_cast<std::size_t>(bitmap.width * bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            // The first channel serves as coverage, which suits a greyscale atlas.
            bitmap.coverage.push_back(atlas.At(x + column, y + row)[0]);
        }
    }
    return bitmap;
}

} // namespace

std::unique_ptr<BakedGlyphFace> BakedGlyphFace::Load(const std::filesystem::path& atlasPng,
                                                     const std::filesystem::path& metricsJson)
{
    const Image atlas = Image::ReadPng(atlasPng);
    const TextReadResult read = Files::ReadAllText(metricsJson);
    if (!read.succeeded) {
        throw std::runtime_error("cannot read the glyph metrics " + metricsJson.string() + ": " + read.error);
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<BakedGlyphFace> face(new BakedGlyphFace());
    try {
        const Json metrics = JsonText::Parse(read.contents, metricsJson.string());
        face->bakedSize_ = metrics.at("pixelHeight").get<float>();
        // Metrics and Rasterize divide by this size.
        if (face->bakedSize_ <= 0.0f) {
            throw std::runtime_error("the pixel height is not positive");
        }
        face->bakedMetrics_ = {metrics.at("ascent").get<float>(), metrics.at("descent").get<float>(),
                               metrics.at("lineGap").get<float>()};
        for (const Json& glyph : metrics.at("glyphs")) {
            // emplace keeps the first entry when a code point is listed twice.
            face->glyphs_.emplace(glyph.at("codePoint").get<char32_t>(), CutOut(atlas, glyph));
        }
    } catch (const std::exception& error) {
        throw std::runtime_error("bad glyph metrics " + metricsJson.string() + ": " + error.what());
    }
    return face;
}

FontMetrics BakedGlyphFace::Metrics(float pixelSize) const
{
    const float scale = pixelSize / bakedSize_;
    return {bakedMetrics_.ascent * scale, bakedMetrics_.descent * scale, bakedMetrics_.lineGap * scale};
}

// Throws std::out_of_range for a code point that was not baked, so ask HasGlyph first. A face
// baked at 32 and drawn at 16 has scale 0.5.
GlyphBitmap BakedGlyphFace::Rasterize(char32_t codePoint, float pixelSize) const
{
    return Resample(glyphs_.at(codePoint), pixelSize / bakedSize_);
}

} // namespace engine
