// Bakes the debug overlay's bitmap font: a 256 x 512 RGBA picture of 16 x 16 cells, 16 x 32
// pixels each, character code c in column c mod 16 and row c div 16 from the top. Printable
// ASCII is white on transparent, each glyph scaled to fit its cell; cell 127 is solid white,
// so a quad sampling its centre draws a plain background.
//
//   make_debug_font FONT.ttf OUT.png

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 16;
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 32;
constexpr int kWidth = kColumns * kCellWidth;
constexpr int kHeight = kColumns * kCellHeight;
constexpr int kSolidCell = 127;

using Pixels = std::vector<std::uint8_t>;

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void SetPixel(Pixels& pixels, int x, int y, std::uint8_t alpha)
{
    std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    pixel[0] = pixel[1] = pixel[2] = 255;
    pixel[3] = alpha;
}

void FillCell(Pixels& pixels, int code)
{
    const int left = (code % kColumns) * kCellWidth;
    const int top = (code / kColumns) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            SetPixel(pixels, left + x, top + y, 255);
        }
    }
}

// The glyph sits on a common baseline, centred across its cell, clipped to the cell.
void DrawGlyph(Pixels& pixels, const stbtt_fontinfo& font, float scale, int baseline, int code)
{
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    unsigned char* coverage = stbtt_GetCodepointBitmap(&font, scale, scale, code, &width, &height, &xOffset, &yOffset);
    if (coverage == nullptr) {
        return;
    }
    const int left = (code % kColumns) * kCellWidth + (kCellWidth - width) / 2;
    const int top = (code / kColumns) * kCellHeight + baseline + yOffset;
    const int cellLeft = (code % kColumns) * kCellWidth;
    const int cellTop = (code / kColumns) * kCellHeight;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int px = left + x;
            const int py = top + y;
            if (px >= cellLeft && px < cellLeft + kCellWidth && py >= cellTop && py < cellTop + kCellHeight) {
                SetPixel(pixels, px, py, coverage[y * width + x]);
            }
        }
    }
    stbtt_FreeBitmap(coverage, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_debug_font FONT.ttf OUT.png\n";
        return 2;
    }
    try {
        const std::vector<unsigned char> data = ReadFile(argv[1]);
        stbtt_fontinfo font;
        if (stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
            throw std::runtime_error(std::string("not a font: ") + argv[1]);
        }
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
        // The tallest glyphs fill the cell's height; glyphs wider than the cell are clipped.
        const float scale = static_cast<float>(kCellHeight - 2) / static_cast<float>(ascent - descent);
        const int baseline = 1 + static_cast<int>(static_cast<float>(ascent) * scale);

        Pixels pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        for (int code = 33; code < kSolidCell; ++code) {
            DrawGlyph(pixels, font, scale, baseline, code);
        }
        FillCell(pixels, kSolidCell);
        if (stbi_write_png(argv[2], kWidth, kHeight, 4, pixels.data(), kWidth * 4) == 0) {
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
    } catch (const std::exception& error) {
        std::cerr << "make_debug_font: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
