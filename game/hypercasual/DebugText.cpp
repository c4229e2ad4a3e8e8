/*
 * Builds the mesh for a block of debug text: one background quad, then one textured quad for each
 * character above the space code. SetText stores the string and marks the vertices dirty;
 * OnPopulateMesh then rebuilds the whole mesh from the fields. Both kinds of quad sample the font
 * texture, so the block needs no second texture.
 */
#include "game/hypercasual/DebugText.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Utf8.h"

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::DebugText);

namespace Vornik::HyperCasual {

namespace {

// Side of one cell in texture coordinates. Cell 127 is column 15, row 7, so its centre is 15.5 /
// 16 across and 1 - 7.5 / 16 up.
constexpr float kCell = 1.0f / 16.0f;
// The centre of cell 127, which the atlas fills solid.
const engine::Vector2 kSolidUv(0.96875f, 0.53125f);

} // namespace

void DebugText::Fields(engine::FieldVisitor& v)
{
    Graphic::Fields(v);
    v.Field("fontTexture", fontTexture);
    v.Field("backGroundColor", backGroundColor);
    v.Field("text", text);
    v.Field("charWidth", charWidth);
    v.Field("charSpace", charSpace);
    v.Field("lineHeight", lineHeight);
    v.Field("margin", margin);
}

void DebugText::SetText(const std::string& value)
{
    text = value;
    SetVerticesDirty();
}

// Glyph cells are sampled exactly; blending neighbours would bleed adjacent cells in.
void DebugText::Awake()
{
    Graphic::Awake();
    if (fontTexture) {
        // Set on the shared texture object, so it also holds for anything else drawing with it.
        fontTexture->filterMode = engine::TextureFilter::Point;
    }
}

void DebugText::OnPopulateMesh(engine::VertexHelper& vertices)
{
    vertices.Clear();
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const engine::Vector2 pivot = rect != nullptr ? rect->Pivot() : engine::Vector2(0.5f, 0.5f);
    const engine::Vector2 size = rect != nullptr ? rect->GetRect().Size() : engine::Vector2();
    const float left = pivot.x * size.x;
    const float top = pivot.y * size.y;
    // Must come first: its triangles use the fixed indices 0 to 3, and the glyphs added later draw
    // over it.
    AddBackground(vertices, left, top);

    const float x0 = -left + margin;
    float x = x0;
    float y = top - margin;
    for (const char32_t code : engine::DecodeUtf8(text)) {
        if (code == U'\n') {
            x = x0;
            y -= lineHeight;
            continue;
        }
        // Spaces and control codes get no quad but still move the pen, which keeps the columns
        // aligned.
        if (code > 32) {
            AddGlyph(vertices, code, x, y);
        }
        x += charWidth + charSpace;
    }
}

void DebugText::AddBackground(engine::VertexHelper& vertices, float left, float top) const
{
    vertices.AddVert({-left, top, 0.0f}, backGroundColor, kSolidUv);
    vertices.AddVert({left, top, 0.0f}, backGroundColor, kSolidUv);
    vertices.AddVert({left, -top, 0.0f}, backGroundColor, kSolidUv);
    vertices.AddVert({-left, -top, 0.0f}, backGroundColor, kSolidUv);
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(2, 3, 0);
}

void DebugText::AddGlyph(engine::VertexHelper& vertices, char32_t code, float x, float y) const
{
    const float cw = charWidth;
    const float u = static_cast<float>(code % 16) * kCell;
    // Texture v runs upwards while rows count down from the top, so this is the cell's top edge.
    // 'A' is 65, column 1 and row 4, giving u 0.0625 and v 0.75.
    const float v = 1.0f - static_cast<float>(code / 16) * kCell;
    const int n = vertices.CurrentVertCount();
    vertices.AddVert({x, y, 0.0f}, color, {u, v});
    vertices.AddVert({x + cw, y, 0.0f}, color, {u + kCell, v});
    vertices.AddVert({x + cw, y - 2.0f * cw, 0.0f}, color, {u + kCell, v - kCell});
    vertices.AddVert({x, y - 2.0f * cw, 0.0f}, color, {u, v - kCell});
    vertices.AddTriangle(n, n + 1, n + 2);
    vertices.AddTriangle(n + 2, n + 3, n);
}

} // namespace Vornik::HyperCasual
