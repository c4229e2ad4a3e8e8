#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontFace.h"

namespace engine {

// A chain of faces: a character comes from the first face that has it. Its vertical measures
// are the first face's. Each pixel size gets its own glyph atlas, made once when first used.
class Font : public Object {
public:
    explicit Font(std::string name, std::vector<std::unique_ptr<FontFace>> faces);
    ~Font() override;

    // The face Fonts/<faceName>.ttf ("NotoSans-Regular", "NotoSans-Bold"), falling back on
    // the CJK glyphs the build baked for the game's fixed texts, both from the content roots
    // (the build generates them). Made once per name; a face that cannot be loaded is left
    // out and logged once.
    static const std::shared_ptr<Font>& Named(const std::string& faceName);
    // Noto Sans Regular.
    static const std::shared_ptr<Font>& Default();
    static constexpr const char* kDefaultFaceName = "NotoSans-Regular";

    const std::string& Name() const { return name_; }
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    FontMetrics Metrics(int pixelSize) const;
    // Sizes below 1 count as 1.
    FontAtlas& AtlasFor(int pixelSize);
    // Kerning only between two characters of the same face.
    float Kerning(char32_t left, int leftFace, char32_t right, int rightFace, int pixelSize) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

} // namespace engine
