/*
 * Checks the mesh DebugText builds from a string, and the font atlas that mesh samples. The
 * fixture gives the view round metrics so that each corner can be worked out by hand; the layout
 * tests then call UpdateGeometry and compare quads of four vertices, the background first and one
 * for each drawn glyph after it. The last test reads the atlas pixels and the FpsView template,
 * which ties the cell arithmetic of the layout tests to the asset in use.
 */
#include "game/hypercasual/DebugText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "KitTest.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"

using Vornik::HyperCasual::DebugText;

namespace {

class DebugTextTest : public kit_test::KitTest {
protected:
    // 200 x 100 about its centre, glyphs 10 wide, 2 apart, lines 30 apart, margin 5.
    DebugText* Make(const std::string& text)
    {
        engine::GameObject* object = engine::GameObject::CreateUI("Text", nullptr);
        // The cast is unchecked and relies on CreateUI having given the object a RectTransform.
        auto* rect = static_cast<engine::RectTransform*>(object->GetTransform());
        rect->SetSizeDelta({200.0f, 100.0f});
        auto* view = object->AddComponent<DebugText>();
        view->charWidth = 10.0f;
        view->charSpace = 2.0f;
        view->lineHeight = 30.0f;
        view->margin = 5.0f;
        view->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        view->SetText(text);
        return view;
    }

    // The top-left corner and top-left texture coordinate of glyph quad `glyph` (0 is the first after the background).
    static void ExpectGlyph(const engine::Mesh& mesh, int glyph, engine::Vector2 corner, engine::Vector2 uv)
    {
        // The background takes vertices 0 to 3, so glyph 1 starts at 4 + 1 * 4 = 8 and needs a
        // mesh of at least 12 vertices.
        const auto first = static_cast<std::size_t>(4 + glyph * 4);
        // A failing ASSERT leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_LE(first + 4, mesh.Vertices().size());
        EXPECT_FLOAT_EQ(corner.x, mesh.Vertices()[first].x);
        EXPECT_FLOAT_EQ(corner.y, mesh.Vertices()[first].y);
        // Vertex first + 2 is the opposite corner, bottom right. The glyph is 20 high, twice its
        // width like the 16 x 32 atlas cell; the line height of 30 does not stretch it.
        EXPECT_FLOAT_EQ(corner.x + 10.0f, mesh.Vertices()[first + 2].x);
        EXPECT_FLOAT_EQ(corner.y - 20.0f, mesh.Vertices()[first + 2].y);
        EXPECT_FLOAT_EQ(uv.x, mesh.Uv()[first].x);
        EXPECT_FLOAT_EQ(uv.y, mesh.Uv()[first].y);
        // One cell is a sixteenth of the texture both ways: 16 of 256 pixels across and 32 of 512
        // down.
        EXPECT_FLOAT_EQ(uv.x + 0.0625f, mesh.Uv()[first + 2].x);
        EXPECT_FLOAT_EQ(uv.y - 0.0625f, mesh.Uv()[first + 2].y);
    }
};

} // namespace

TEST_F(DebugTextTest, TwoLettersOnTwoLinesDrawTwoGlyphsTheSecondALineLowerAtTheMargin)
{
    DebugText* view = Make("A\nB");
    const engine::Mesh& mesh = view->UpdateGeometry();
    // Three quads of four vertices: the background, 'A' and 'B'. The line break adds none.
    ASSERT_EQ(12u, mesh.Vertices().size());
    // The background covers the rectangle in the solid cell.
    EXPECT_FLOAT_EQ(-100.0f, mesh.Vertices()[0].x);
    EXPECT_FLOAT_EQ(50.0f, mesh.Vertices()[0].y);
    EXPECT_FLOAT_EQ(100.0f, mesh.Vertices()[2].x);
    EXPECT_FLOAT_EQ(-50.0f, mesh.Vertices()[2].y);
    // The solid cell is code 127, column 15 and row 7, with its centre at (15.5 / 16, 1 - 7.5 /
    // 16) = (0.96875, 0.53125).
    EXPECT_FLOAT_EQ(0.96875f, mesh.Uv()[3].x);
    EXPECT_FLOAT_EQ(0.53125f, mesh.Uv()[3].y);
    // 'A' is 65: column 1, row 4; 'B' column 2.
    ExpectGlyph(mesh, 0, {-95.0f, 45.0f}, {1.0f / 16.0f, 1.0f - 4.0f / 16.0f});
    // The first line starts at the top edge less the margin, 50 - 5 = 45; the second is 30 lower
    // at 15, and x returns to -100 + 5 = -95.
    ExpectGlyph(mesh, 1, {-95.0f, 15.0f}, {2.0f / 16.0f, 1.0f - 4.0f / 16.0f});
    // Two triangles a quad, 0 1 2 and 2 3 0, with 4 added for each further quad.
    EXPECT_EQ(std::vector<std::int32_t>({0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8}),
              mesh.GetTriangles(0));
}

TEST_F(DebugTextTest, BlanksAndControlsAdvanceWithoutDrawingAndCharactersAreCodePoints)
{
    // A blank and a tab each take a cell; "é" is one character, code 233.
    DebugText* view = Make("a \tb\xC3\xA9");
    const engine::Mesh& mesh = view->UpdateGeometry();
    ASSERT_EQ(16u, mesh.Vertices().size());
    ExpectGlyph(mesh, 0, {-95.0f, 45.0f}, {1.0f / 16.0f, 1.0f - 6.0f / 16.0f});
    // 'b' is the fourth character, so it sits three advances of 10 + 2 to the right, 36 in all.
    // Code 98 is 6 * 16 + 2: row 6, column 2.
    ExpectGlyph(mesh, 1, {-95.0f + 36.0f, 45.0f}, {2.0f / 16.0f, 1.0f - 6.0f / 16.0f});
    // Four advances make 48, as the two bytes of the last character count once. Code 233 is 14 *
    // 16 + 9: row 14, column 9.
    ExpectGlyph(mesh, 2, {-95.0f + 48.0f, 45.0f}, {9.0f / 16.0f, 1.0f - 14.0f / 16.0f});
}

TEST_F(DebugTextTest, SettingTheTextRebuildsTheMesh)
{
    DebugText* view = Make("A");
    EXPECT_EQ(8u, view->UpdateGeometry().Vertices().size());
    view->SetText("AB");
    // The first call has already built a mesh for one letter, so a stale one would still have 8
    // vertices here.
    EXPECT_EQ(12u, view->UpdateGeometry().Vertices().size());
}

TEST_F(DebugTextTest, TheBuiltAtlasHasPrintableGlyphsOnClearCellsAndASolidCell127)
{
    const std::shared_ptr<engine::Texture> atlas = engine::Resources::Load<engine::Texture>("Vornik/Textures/DebugFont");
    ASSERT_NE(nullptr, atlas);
    ASSERT_EQ(256, atlas->Width());
    ASSERT_EQ(512, atlas->Height());
    // Cell (column, row from the top) in pixels from the bottom-left.
    const auto cellAlpha = [&](int code) {
        // The result is the highest alpha in the cell: 0 means wholly clear, and a drawn glyph
        // needs just one nearly opaque pixel.
        float most = 0.0f;
        const int left = (code % 16) * 16;
        // Rows count from the top but pixels from the bottom. For 'A', code 65, row 4 gives 512 -
        // 5 * 32 = 352, and column 1 gives a left edge of 16.
        const int bottom = 512 - (code / 16 + 1) * 32;
        for (int y = bottom; y < bottom + 32; ++y) {
            for (int x = left; x < left + 16; ++x) {
                most = std::max(most, atlas->GetPixel(x, y).a);
            }
        }
        return most;
    };
    EXPECT_EQ(0.0f, cellAlpha(' '));
    EXPECT_EQ(0.0f, cellAlpha(10));
    for (const char c : std::string("A0g~")) {
        EXPECT_GT(cellAlpha(c), 0.9f) << c;
    }
    // This is pixel (248, 272), the point the background quad samples. It must be opaque white, or
    // it would tint the background.
    const engine::Color centre = atlas->GetPixel(static_cast<int>(0.96875f * 256), static_cast<int>(0.53125f * 512));
    EXPECT_EQ(engine::Color::white, centre);

    // The overlay's template samples it cell by cell.
    const auto overlay = engine::Resources::Load<engine::Template>("Vornik/Prefabs/FpsView");
    ASSERT_NE(nullptr, overlay);
    const DebugText* view = engine::Instantiate(*overlay)->GetComponent<DebugText>();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(atlas.get(), view->MainTexture());
    EXPECT_EQ(engine::TextureFilter::Point, atlas->filterMode);
}
