/*
 * Builds each font as an ordered chain of faces and keeps it for the life of the program. A face's
 * position in the chain is its identity: the rasterizer made in AtlasFor reports it, glyphs carry
 * it, and Kerning takes it back to find the face. Loading failures shorten the chain instead of
 * failing the font, so a font may have no faces at all.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/assets/ContentRoots.h"
#include "engine/core/Log.h"
#include "engine/ui/BakedGlyphFace.h"
#include "engine/ui/TrueTypeFace.h"

namespace engine {

namespace {

// Throws std::runtime_error when neither content root holds the file.
std::filesystem::path FontFile(const std::string& name)
{
    const std::string path = "Fonts/" + name;
    std::optional<std::filesystem::path> file = ContentRoots::Find(path);
    if (!file) {
        throw std::runtime_error("no font file " + path + " in the content roots");
    }
    return *file;
}

template <class Load>
void AddFace(std::vector<std::unique_ptr<FontFace>>& faces, Load load)
{
    // A face that fails to load takes no slot: without the TrueType file, the baked face becomes
    // index 0 and supplies the metrics. Only std::runtime_error is handled; other exceptions leave
    // Named.
    try {
        faces.push_back(load());
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
    }
}

} // namespace

Font::Font(std::string name, std::vector<std::unique_ptr<FontFace>> faces)
    : name_(std::move(name)), faces_(std::move(faces))
{
}

Font::~Font() = default;

const std::shared_ptr<Font>& Font::Named(const std::string& faceName)
{
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    auto found = fonts.find(faceName);
    if (found == fonts.end()) {
        std::vector<std::unique_ptr<FontFace>> faces;
        AddFace(faces, [&] { return TrueTypeFace::Load(FontFile(faceName + ".ttf")); });
        AddFace(faces, [] {
            return BakedGlyphFace::Load(FontFile("NotoSansCJK-Subset.png"), FontFile("NotoSansCJK-Subset.json"));
        });
        // Stored even when no face loaded, so a failed load is not tried again. Map nodes do not
        // move, so the returned reference stays valid as more names are added.
        found = fonts.emplace(faceName, std::make_shared<Font>(faceName, std::move(faces))).first;
    }
    return found->second;
}

const std::shared_ptr<Font>& Font::Default() { return Named(kDefaultFaceName); }

FontMetrics Font::Metrics(int pixelSize) const
{
    // With no faces the line height still equals the pixel size: at 20, ascent 16 and descent -4
    // give 20.
    return faces_.empty()
               ? FontMetrics{0.8f * static_cast<float>(pixelSize), -0.2f * static_cast<float>(pixelSize), 0.0f}
               : faces_.front()->Metrics(static_cast<float>(std::max(pixelSize, 1)));
}

FontAtlas& Font::AtlasFor(int pixelSize)
{
    const int size = std::max(pixelSize, 1);
    auto found = atlases_.find(size);
    if (found == atlases_.end()) {
        // The atlas keeps this function and calls it for later glyphs, so size is captured by
        // value. Capturing this holds because the font owns its atlases.
        auto rasterize = [this, size](char32_t codePoint, GlyphBitmap& bitmap, int& face) {
            for (std::size_t i = 0; i < faces_.size(); ++i) {
                if (faces_[i]->HasGlyph(codePoint)) {
                    bitmap = faces_[i]->Rasterize(codePoint, static_cast<float>(size));
                    face = static_cast<int>(i);
                    return true;
                }
            }
            return false;
        };
        found = atlases_.emplace(size, std::make_unique<FontAtlas>(size, rasterize)).first;
    }
    return *found->second;
}

float Font::Kerning(char32_t left, int leftFace, char32_t right, int rightFace, int pixelSize) const
{
    // Also covers glyphs drawn as the fallback box: both have face -1, which matches but is no
    // index into the chain.
    if (leftFace != rightFace || leftFace < 0 || leftFace >= FaceCount()) {
        return 0.0f;
    }
    return faces_[static_cast<std::size_t>(leftFace)]->Kerning(left, right, static_cast<float>(std::max(pixelSize, 1)));
}

} // namespace engine
