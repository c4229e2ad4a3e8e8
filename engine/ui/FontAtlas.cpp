/*
 * Rasterizes glyphs on first request and packs them into shelves, rows filled left to right and
 * stacked upwards from the texture's bottom. GetGlyph caches by code point; on a miss, Pack copies
 * the bitmap to the spot Place finds, and Place calls Grow until there is room. Any GetGlyph call
 * may therefore replace the texture, so coordinates worked out earlier hold only while
 * Generation() is unchanged.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int kStartSize = 256;
// Empty pixels around each glyph, so filtered sampling at its edge does not pick up a neighbour.
constexpr int kPadding = 1;
constexpr char32_t kReplacementCharacter = 0xFFFD;

std::shared_ptr<Texture> NewTexture(int width, int height)
{
    auto texture = std::make_shared<Texture>(width, height);
    texture->name = "Font Atlas";
    texture->wrapMode = TextureWrap::Clamp;
    return texture;
}

} // namespace

FontAtlas::FontAtlas(int pixelSize, Rasterizer rasterize)
    : rasterize_(std::move(rasterize)),
      texture_(NewTexture(kStartSize, kStartSize)),
      pixelSize_(std::max(pixelSize, 1)),
      shelfX_(kPadding),
      shelfY_(kPadding)
{
}

FontAtlas::~FontAtlas() = default;

// The reference stays valid as more glyphs are added, because unordered_map does not move its
// elements when it rehashes.
const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t codePoint)
{
    if (const auto found = glyphs_.find(codePoint); found != glyphs_.end()) {
        return found->second;
    }
    GlyphBitmap bitmap;
    int face = -1;
    if (rasterize_(codePoint, bitmap, face)) {
        return glyphs_.emplace(codePoint, Pack(bitmap, face)).first->second;
    }
    // A copy, so the flag marks this code point's entry and not the shared one. All missing code
    // points point at the same pixels and take no further room.
    Glyph replacement = Replacement();
    replacement.replacement = true;
    return glyphs_.emplace(codePoint, replacement).first->second;
}

FontAtlas::Glyph FontAtlas::Pack(const GlyphBitmap& bitmap, int face)
{
    Glyph glyph{{}, bitmap.xOffset, bitmap.yOffset, bitmap.advance, face, false};
    // A blank glyph such as a space keeps its advance but uses no texture room.
    if (bitmap.width == 0 || bitmap.height == 0) {
        return glyph;
    }
    // Must come before any use of texture_ below, since Place may swap in a larger one.
    glyph.pixels = Place(bitmap.width, bitmap.height);
    const int left = static_cast<int>(glyph.pixels.x);
    // Bitmap rows run down and texture rows run up, so the first row goes to the highest y: placed
    // at y 1 with height 10, row 0 lands at 10 and row 9 at 1.
    const int top = static_cast<int>(glyph.pixels.y) + bitmap.height - 1;
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const float alpha = bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)] / 255.0f;
            texture_->SetPixel(left + column, top - row, Color(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    texture_->Apply();
    return glyph;
}

const FontAtlas::Glyph& FontAtlas::Replacement()
{
    if (const auto found = glyphs_.find(kReplacementCharacter); found != glyphs_.end()) {
        return found->second;
    }
    GlyphBitmap bitmap;
    int face = -1;
    if (!rasterize_(kReplacementCharacter, bitmap, face)) {
        bitmap = Box();
        face = -1;
    }
    return glyphs_.emplace(kReplacementCharacter, Pack(bitmap, face)).first->second;
}

// A hollow rectangle standing on the baseline. At pixel size 20 it is 10 by 14 with a stroke of 1,
// and side gaps of 2 make the advance 14. The minimum of 3 keeps a hole in the middle at tiny
// sizes.
GlyphBitmap FontAtlas::Box() const
{
    GlyphBitmap box;
    box.width = std::max(pixelSize_ / 2, 3);
    box.height = std::max(pixelSize_ * 7 / 10, 3);
    box.xOffset = std::max(pixelSize_ / 10, 1);
    box.yOffset = -box.height;
    box.advance = static_cast<float>(box.width + 2 * box.xOffset);
    const int stroke = std::max(pixelSize_ / 16, 1);
    box.coverage.resize(static_cast<std::size_t>(box.width * box.height));
    for (int row = 0; row < box.height; ++row) {
        for (int column = 0; column < box.width; ++column) {
            const bool edge = row < stroke || column < stroke || row >= box.height - stroke ||
                              column >= box.width - stroke;
            box.coverage[static_cast<std::size_t>(row * box.width + column)] = edge ? 255 : 0;
        }
    }
    return box;
}

Rect FontAtlas::Place(int width, int height)
{
    while (true) {
        // Closes the shelf when the glyph would pass the right edge; the next one starts above the
        // tallest glyph so far. In a new atlas, a 20 by 12 glyph goes to (1, 1), the next to x 22,
        // and the next shelf to y 14.
        if (shelfX_ + width + kPadding > texture_->Width()) {
            shelfX_ = kPadding;
            shelfY_ += shelfHeight_ + kPadding;
            shelfHeight_ = 0;
        }
        if (width + 2 * kPadding <= texture_->Width() && shelfY_ + height + kPadding <= texture_->Height()) {
            break;
        }
        Grow();
    }
    const Rect placed(static_cast<float>(shelfX_), static_cast<float>(shelfY_), static_cast<float>(width),
                      static_cast<float>(height));
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return placed;
}

// Doubles the height of a square texture and the width of a tall one: 256x256, 256x512, 512x512.
// Pixels keep their x and y, so stored glyph rectangles and the open shelf stay valid.
void FontAtlas::Grow()
{
    const bool wider = texture_->Width() < texture_->Height();
    std::shared_ptr<Texture> grown =
        NewTexture(texture_->Width() * (wider ? 2 : 1), texture_->Height() * (wider ? 1 : 2));
    for (int y = 0; y < texture_->Height(); ++y) {
        for (int x = 0; x < texture_->Width(); ++x) {
            grown->SetPixel(x, y, texture_->GetPixel(x, y));
        }
    }
    grown->Apply();
    texture_ = std::move(grown);
    ++generation_;
}

} // namespace engine
