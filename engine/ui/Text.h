#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalWrapMode.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalWrapMode.h"

namespace engine {

class Font;
class FontAtlas;
struct TextGenerationSettings;

// Draws a UTF-8 string in its rectangle, laid out by TextGenerator in its font (the one set in
// code, else the face its serialized font name gives) at fontSize canvas units, drawn at the root canvas's pixels per unit so it
// stays sharp. Its preferred width is the longest line unwrapped, its preferred height that of
// every line wrapped at its width.
class Text : public Graphic, public ILayoutElement {
public:
    void Fields(FieldVisitor& v) override;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text) { SetGeometryField(text_, text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int fontSize) { SetGeometryField(fontSize_, fontSize); }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { SetGeometryField(alignment_, alignment); }
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { SetGeometryField(horizontalOverflow_, mode); }
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { SetGeometryField(verticalOverflow_, mode); }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float lineSpacing) { SetGeometryField(lineSpacing_, lineSpacing); }
    // A face of Fonts/: "NotoSans-Regular" (the default) or "NotoSans-Bold".
    const std::string& FontName() const { return fontName_; }
    void SetFontName(const std::string& fontName) { SetGeometryField(fontName_, fontName); }
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> font);

    // The root canvas's scale factor (1 when it has none that is positive, or no canvas).
    float PixelsPerUnit() const;
    const Texture* MainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    bool GeometryOutdated() const override;

private:
    TextGenerationSettings Settings() const;

    std::string text_;
    std::string fontName_ = "NotoSans-Regular";
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    std::shared_ptr<Font> font_;

    FontAtlas* atlas_ = nullptr;
    std::uint64_t builtGeneration_ = 0;
    float builtPixelsPerUnit_ = 0.0f;
};

} // namespace engine
