/*
 * Builds one textured quad per glyph from the generator's layout and remembers the atlas they were
 * built from. That atlas supplies the texture to draw with, and its generation and the canvas
 * scale tell when the quads are stale. Drawing and preferred sizes use the same settings, so
 * measurements agree with what is drawn.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

PENMARROW_REGISTER_COMPONENT(engine::Text);

namespace engine {

void Text::Fields(FieldVisitor& v)
{
    Graphic::Fields(v);
    v.Field("text", text_);
    v.Field("font", fontName_);
    v.Field("fontSize", fontSize_);
    v.Field("alignment", alignment_);
    v.Field("horizontalOverflow", horizontalOverflow_);
    v.Field("verticalOverflow", verticalOverflow_);
    v.Field("lineSpacing", lineSpacing_);
}

// A font set in code wins over the serialized name until it is set back to null.
const std::shared_ptr<Font>& Text::GetFont() const { return font_ != nullptr ? font_ : Font::Named(fontName_); }

void Text::SetFont(std::shared_ptr<Font> font)
{
    if (font_ != font) {
        font_ = std::move(font);
        // The old atlas goes with the old font.
        atlas_ = nullptr;
        SetVerticesDirty();
    }
}

float Text::PixelsPerUnit() const
{
    const Canvas* canvas = GetCanvas();
    const float scale = canvas != nullptr ? canvas->RootCanvas()->scaleFactor : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

// Null until the first mesh is built, and again from a font change until the rebuild.
const Texture* Text::MainTexture() const { return atlas_ != nullptr ? atlas_->GetTexture().get() : nullptr; }

float Text::PreferredWidth() const { return TextGenerator::PreferredWidth(text_, Settings()); }

float Text::PreferredHeight() const { return TextGenerator::PreferredHeight(text_, LocalRect().width, Settings()); }

void Text::OnPopulateMesh(VertexHelper& vertices)
{
    const TextGenerator::Result result = TextGenerator::Generate(text_, LocalRect(), Settings());
    for (const TextGenerator::PlacedGlyph& placed : result.glyphs) {
        vertices.AddRectQuad(placed.rect.Min(), placed.rect.Max(), placed.uv.Min(), placed.uv.Max(), color);
    }
    // Recorded with the quads, whose texture coordinates fit just this atlas generation.
    atlas_ = result.atlas;
    builtGeneration_ = result.atlasGeneration;
    builtPixelsPerUnit_ = PixelsPerUnit();
}

bool Text::GeometryOutdated() const
{
    // A new scale calls for glyphs of another pixel size; a new generation makes the stored
    // texture coordinates outdated even if the text is unchanged.
    return PixelsPerUnit() != builtPixelsPerUnit_ || (atlas_ != nullptr && atlas_->Generation() != builtGeneration_);
}

TextGenerationSettings Text::Settings() const
{
    return {GetFont().get(),     fontSize_,         PixelsPerUnit(), alignment_,
            horizontalOverflow_, verticalOverflow_, lineSpacing_};
}

} // namespace engine
