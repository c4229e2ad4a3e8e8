// Bakes the glyphs of a few fixed texts from a CJK font collection into a small glyph set:
// a greyscale PNG atlas of coverage and a JSON file of metrics, so the game bundles only the
// characters it draws instead of the whole collection.
//
//   bake_cjk_glyphs FONT.ttc TEXTS.txt PIXEL_HEIGHT OUT.png OUT.json
//
// TEXTS holds "[language]" lines (ja, zh-Hans) followed by that language's texts; a character's
// glyph comes from the face of the first language that uses it. Lines starting with '#' are
// comments. ASCII characters are left to the main font.

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The width is fixed in pixels; the height is whatever Pack ends up needing.
constexpr int kAtlasWidth = 512;
// Empty pixels around each glyph, so that filtered sampling at its edge does not pick up a
// neighbour.
constexpr int kPadding = 1;

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The code points of UTF-8 text; a malformed sequence is an error, since the texts are ours.
std::vector<char32_t> DecodeUtf8(const std::string& text)
{
    std::vector<char32_t> codePoints;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0 means one byte, 110 two, 1110 three and
        // 11110 four. Anything else, such as a continuation byte where a lead is due, gives 0 and
        // is refused below.
        const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
        // The second condition catches a sequence cut short by the end of the text, before the
        // loop below would read past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            throw std::runtime_error("the texts are not valid UTF-8");
        }
        // The mask keeps the lead byte's payload, and each further byte adds six bits. For E6 97
        // A5 the lead gives 6, then 0x197, then 0x65E5.
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        codePoints.push_back(codePoint);
        i += static_cast<std::size_t>(length);
    }
    return codePoints;
}

// Japanese and Chinese share code points whose shapes differ, so the language decides the face.
// The names must equal the font's full names exactly, because FindFace compares whole strings.
std::string FaceName(const std::string& language)
{
    if (language == "ja") {
        return "Noto Sans CJK JP";
    }
    if (language == "zh-Hans") {
        return "Noto Sans CJK SC";
    }
    throw std::runtime_error("no CJK face for the language " + language);
}

// Each non-ASCII character of the texts with the face it is drawn from, in code point order.
std::map<char32_t, std::string> CharactersByFace(const std::string& textsPath)
{
    std::ifstream texts(textsPath);
    if (!texts) {
        throw std::runtime_error("cannot read " + textsPath);
    }
    std::map<char32_t, std::string> characters;
    // Empty until the first language line, then kept for all texts up to the next one.
    std::string face;
    for (std::string line; std::getline(texts, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            // "[ja]" is four characters long, so substr(1, 2) gives "ja". An unknown language
            // throws.
            face = FaceName(line.substr(1, line.size() - 2));
            continue;
        }
        if (face.empty()) {
            throw std::runtime_error("a text before any [language] line");
        }
        for (char32_t codePoint : DecodeUtf8(line)) {
            if (codePoint > 0x7F) {
                // emplace leaves an existing entry alone, which is what lets the first language
                // win: a character seen under [ja] and again under [zh-Hans] keeps the Japanese
                // face.
                characters.emplace(codePoint, face);
            }
        }
    }
    return characters;
}

// Name id 4 is the full name. It is stored as big-endian UTF-16 with its length in bytes, so
// taking every second byte from index 1 keeps the low halves: 00 4E 00 6F gives "No". This works
// for characters below U+0100, enough for the names sought here. A face without such a record
// gives an empty name.
std::string EnglishFullName(const stbtt_fontinfo& font)
{
    int length = 0;
    const char* utf16 = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                                STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 4);
    std::string name;
    for (int i = 1; utf16 != nullptr && i < length; i += 2) {
        name.push_back(utf16[i]);
    }
    return name;
}

// The returned font info points into the collection's bytes and does not copy them, so the
// collection must outlive it.
stbtt_fontinfo FindFace(const std::vector<unsigned char>& collection, const std::string& name)
{
    const int count = stbtt_GetNumberOfFonts(collection.data());
    for (int index = 0; index < count; ++index) {
        stbtt_fontinfo font;
        // The name can be read only from an initialized font, hence the order of the two
        // conditions. A face that fails to initialize is passed over.
        if (stbtt_InitFont(&font, collection.data(), stbtt_GetFontOffsetForIndex(collection.data(), index)) != 0 &&
            EnglishFullName(font) == name) {
            return font;
        }
    }
    throw std::runtime_error("the font collection has no face named " + name);
}

// Rasterize fills everything but x and y, which stay 0 until Pack places the glyph. The coverage
// holds width * height bytes, row after row without gaps.
struct BakedGlyph {
    char32_t codePoint;
    int x, y, width, height;
    // From the pen position on the baseline to the bitmap's top left corner. y grows downwards, so
    // a glyph rising above the baseline has a negative yOffset.
    int xOffset, yOffset;
    float advance;
    std::vector<unsigned char> coverage;
};

BakedGlyph Rasterize(const stbtt_fontinfo& font, char32_t codePoint, float scale)
{
    const int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(codePoint));
    // Index 0 is the font's placeholder for missing characters; baking it would put a wrong shape
    // in the game, so the run stops instead.
    if (glyph == 0) {
        throw std::runtime_error("the CJK face has no glyph for U+" + std::to_string(codePoint));
    }
    BakedGlyph baked{codePoint, 0, 0, 0, 0, 0, 0, 0.0f, {}};
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&font, glyph, scale, scale, &baked.xOffset, &baked.yOffset, &x1, &y1);
    baked.width = x1 - baked.xOffset;
    baked.height = y1 - baked.yOffset;
    baked.coverage.resize(static_cast<std::size_t>(std::max(baked.width * baked.height, 0)));
    // A character without an outline, such as the ideographic space U+3000, has an empty box.
    // Nothing is drawn, but its advance is still recorded.
    if (!baked.coverage.empty()) {
        stbtt_MakeGlyphBitmap(&font, baked.coverage.data(), baked.width, baked.height, baked.width, scale, scale,
                              glyph);
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font, glyph, &advance, &bearing);
    // Font units to pixels, left unrounded: at a scale of 0.032, an advance of 1000 becomes 32
    // pixels.
    baked.advance = static_cast<float>(advance) * scale;
    return baked;
}

// Shelves left to right, top to bottom; returns the atlas height.
int Pack(std::vector<BakedGlyph>& glyphs)
{
    int x = kPadding;
    int y = kPadding;
    int shelfHeight = 0;
    for (BakedGlyph& glyph : glyphs) {
        // The right padding must fit too: at x = 480 a glyph 31 wide just fits, while one 32 wide
        // reaches 513 and starts a new shelf.
        if (x + glyph.width + kPadding > kAtlasWidth) {
            x = kPadding;
            // The next shelf begins below the tallest glyph of this one, so glyphs of mixed height
            // do not overlap.
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kPadding;
        shelfHeight = std::max(shelfHeight, glyph.height);
    }
    // One shelf 40 pixels tall gives 1 + 40 + 1 = 42.
    return y + shelfHeight + kPadding;
}

void WriteAtlas(const std::vector<BakedGlyph>& glyphs, int height, const std::string& path)
{
    // Zero means no coverage, so padding and unused space stay blank.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasWidth * height), 0);
    for (const BakedGlyph& glyph : glyphs) {
        for (int row = 0; row < glyph.height; ++row) {
            // Glyph rows lie end to end, while atlas rows are kAtlasWidth apart: a glyph placed at
            // (10, 5) starts at 5 * 512 + 10 = 2570.
            std::copy_n(glyph.coverage.begin() + row * glyph.width, glyph.width,
                        pixels.begin() + (glyph.y + row) * kAtlasWidth + glyph.x);
        }
    }
    if (stbi_write_png(path.c_str(), kAtlasWidth, height, 1, pixels.data(), kAtlasWidth) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

void WriteMetrics(const std::vector<BakedGlyph>& glyphs, const stbtt_fontinfo& font, float scale, int pixelHeight,
                  const std::string& path)
{
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    // Given in font units, and the descent is normally negative because it lies below the
    // baseline. One face supplies these line metrics even when the glyphs come from two.
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    // Keeps the keys in the order they are added, where the plain json type would sort them.
    nlohmann::ordered_json metrics;
    metrics["pixelHeight"] = pixelHeight;
    metrics["ascent"] = static_cast<float>(ascent) * scale;
    metrics["descent"] = static_cast<float>(descent) * scale;
    metrics["lineGap"] = static_cast<float>(lineGap) * scale;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BakedGlyph& glyph : glyphs) {
        list.push_back({{"codePoint", static_cast<std::uint32_t>(glyph.codePoint)},
                        {"x", glyph.x},
                        {"y", glyph.y},
                        {"width", glyph.width},
                        {"height", glyph.height},
                        {"xOffset", glyph.xOffset},
                        {"yOffset", glyph.yOffset},
                        {"advance", glyph.advance}});
    }
    metrics["glyphs"] = std::move(list);
    std::ofstream file(path);
    file << metrics.dump(1) << '\n';
    // A stream that failed to open ignores the write and stays failed, so this one check covers
    // both cases.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

// Exits with 2 for a wrong number of arguments, 1 for an error thrown on the way and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: bake_cjk_glyphs FONT.ttc TEXTS.txt PIXEL_HEIGHT OUT.png OUT.json\n";
        return 2;
    }
    try {
        // Declared ahead of the faces, which point into these bytes.
        const std::vector<unsigned char> collection = ReadBytes(argv[1]);
        const int pixelHeight = std::stoi(argv[3]);
        // Each face is looked up once and kept by name. Adding to a std::map does not move its
        // entries, so metricsFace stays valid when a second face joins.
        std::map<std::string, stbtt_fontinfo> faces;
        std::vector<BakedGlyph> glyphs;
        const stbtt_fontinfo* metricsFace = nullptr;
        for (const auto& [codePoint, faceName] : CharactersByFace(argv[2])) {
            auto face = faces.find(faceName);
            if (face == faces.end()) {
                face = faces.emplace(faceName, FindFace(collection, faceName)).first;
            }
            // Set once, so the line metrics come from the face of the lowest code point.
            metricsFace = metricsFace != nullptr ? metricsFace : &face->second;
            // Worked out for each face, since the number of units to the em belongs to the font.
            const float scale = stbtt_ScaleForMappingEmToPixels(&face->second, static_cast<float>(pixelHeight));
            glyphs.push_back(Rasterize(face->second, codePoint, scale));
        }
        // Without a character no face was chosen, and the metrics below would have nothing to
        // read.
        if (metricsFace == nullptr) {
            throw std::runtime_error("the texts hold no CJK characters");
        }
        // Comes before both writers, as it sets the positions they use and gives the atlas its
        // height.
        const int height = Pack(glyphs);
        WriteAtlas(glyphs, height, argv[4]);
        WriteMetrics(glyphs, *metricsFace,
                     stbtt_ScaleForMappingEmToPixels(metricsFace, static_cast<float>(pixelHeight)), pixelHeight,
                     argv[5]);
    } catch (const std::exception& error) {
        std::cerr << "bake_cjk_glyphs: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
