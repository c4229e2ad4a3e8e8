/*
 * Lays out short texts and checks the placed glyphs, the line counts and the preferred sizes that
 * come back. Most tests call the static generator directly with settings from one helper and need
 * neither scene nor screen; the last goes through a text component on a canvas, to see layout
 * sizes and canvas scale at work. Expected sizes are mostly measured with the generator itself or
 * bounded loosely, so the tests don't depend on exact glyph metrics. Face 0 is the Latin font and
 * face 1 the baked CJK glyphs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiTest.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

namespace engine::test {
namespace {

// The settings hold a plain pointer to the font and don't keep it alive. What isn't set here, such
// as wrapping and overflow, stays at its default.
TextGenerationSettings SettingsOf(int fontSize, TextAnchor alignment = TextAnchor::UpperLeft)
{
    TextGenerationSettings settings;
    settings.font = Font::Default().get();
    settings.fontSize = fontSize;
    settings.alignment = alignment;
    return settings;
}

// The smallest rectangle around the glyphs, not around the lines, so side bearings and line
// spacing don't count. Without glyphs it comes out inside out, from 1e9 to -1e9, so callers pass
// results that have some.
Rect BoundsOf(const TextGenerator::Result& result)
{
    Vector2 min{1e9f, 1e9f};
    Vector2 max{-1e9f, -1e9f};
    for (const TextGenerator::PlacedGlyph& placed : result.glyphs) {
        min = Vector2::Min(min, placed.rect.Min());
        max = Vector2::Max(max, placed.rect.Max());
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Also true for a result without glyphs.
bool NoneReplaced(const TextGenerator::Result& result)
{
    return std::none_of(result.glyphs.begin(), result.glyphs.end(),
                        [](const TextGenerator::PlacedGlyph& placed) { return placed.glyph.replacement; });
}

TEST(TextGeneratorTest, TheDefaultFontHasNotoSansAndTheBakedCjkGlyphs) { EXPECT_EQ(Font::Default()->FaceCount(), 2); }

TEST(TextGeneratorTest, TheBoldFaceIsWiderAndKeepsTheBakedCjkGlyphs)
{
    TextGenerationSettings bold = SettingsOf(40);
    bold.font = Font::Named("NotoSans-Bold").get();
    ASSERT_EQ(bold.font->FaceCount(), 2);
    EXPECT_GT(TextGenerator::PreferredWidth("Level 12", bold), TextGenerator::PreferredWidth("Level 12", SettingsOf(40)));
    const TextGenerator::Result result = TextGenerator::Generate("Lv.3 读取数据失败", {0, 0, 1000, 200}, bold);
    EXPECT_TRUE(NoneReplaced(result));
    // The text ends in a Chinese character, so its last glyph must come from face 1 even in the
    // bold font.
    EXPECT_EQ(result.glyphs.back().glyph.face, 1);
}

TEST(TextGeneratorTest, AlignmentPlacesTheTextInItsRectangle)
{
    const Rect rect(-100, -50, 200, 100);
    const char* text = "Mm";
    const Rect upperLeft = BoundsOf(TextGenerator::Generate(text, rect, SettingsOf(20, TextAnchor::UpperLeft)));
    const Rect middleCenter = BoundsOf(TextGenerator::Generate(text, rect, SettingsOf(20, TextAnchor::MiddleCenter)));
    const Rect lowerRight = BoundsOf(TextGenerator::Generate(text, rect, SettingsOf(20, TextAnchor::LowerRight)));
    EXPECT_NEAR(upperLeft.x, -100, 3);
    // The capital's top lies below the line's top. With size 20 the expected gap is 6, which puts
    // the top at 44, give or take 4.
    EXPECT_NEAR(upperLeft.Max().y, 50 - 20 * 0.3f, 4);
    EXPECT_NEAR(middleCenter.Center().x, 0, 2);
    EXPECT_NEAR(middleCenter.Center().y, 0, 4);
    EXPECT_NEAR(lowerRight.Max().x, 100, 3);
    EXPECT_GT(lowerRight.y, -50);
    // Neither letter goes below the baseline, so the room kept for descenders shows as a gap: the
    // bottom must lie between -50 and -42.
    EXPECT_LT(lowerRight.y, -50 + 20 * 0.4f);
    // Alignment may move the glyphs but not change their size or their spacing.
    EXPECT_EQ(upperLeft.Size(), lowerRight.Size());
}

TEST(TextGeneratorTest, LinesWrapAtSpacesAndThoseThatDoNotFitAreLeftOut)
{
    const std::string text = "one two three four five six";
    TextGenerationSettings settings = SettingsOf(20);
    const float wordsWidth = TextGenerator::PreferredWidth("one two", settings);
    // One unit more than the first two words need, so that rounding can't push the second onto the
    // next line.
    const Rect narrow(0, 0, wordsWidth + 1, 1000);
    const TextGenerator::Result wrapped = TextGenerator::Generate(text, narrow, settings);
    EXPECT_EQ(wrapped.lineCount, 4);
    EXPECT_LE(BoundsOf(wrapped).Max().x, narrow.Max().x);

    // The measured height of two lines is the exact limit: at that height two lines are kept, at
    // one unit less only the first.
    const float twoLines = TextGenerator::PreferredHeight("a\nb", 100, settings);
    EXPECT_EQ(TextGenerator::Generate(text, {0, 0, wordsWidth + 1, twoLines}, settings).lineCount, 2);
    EXPECT_EQ(TextGenerator::Generate(text, {0, 0, wordsWidth + 1, twoLines - 1}, settings).lineCount, 1);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextGenerator::Generate(text, {0, 0, wordsWidth + 1, twoLines}, settings).lineCount, 4);
    // Without wrapping the width no longer breaks the text, and as it has no newline it is a
    // single line.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextGenerator::Generate(text, {0, 0, wordsWidth + 1, twoLines}, settings).lineCount, 1);

    // A word wider than the rectangle is broken between its characters.
    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    // Two and a half letters wide, a line holds two whole ones, so six letters take three lines.
    const float letter = TextGenerator::PreferredWidth("W", settings);
    EXPECT_EQ(TextGenerator::Generate("WWWWWW", {0, 0, letter * 2.5f, 1000}, settings).lineCount, 3);
}

TEST(TextGeneratorTest, PairsAreKerned)
{
    const TextGenerationSettings settings = SettingsOf(40);
    // Laid out apart, the letters have no pair to kern; together they must be more than a unit
    // narrower.
    EXPECT_LT(TextGenerator::PreferredWidth("AV", settings),
              TextGenerator::PreferredWidth("A", settings) + TextGenerator::PreferredWidth("V", settings) - 1.0f);
}

TEST(TextGeneratorTest, ATypographicApostropheDrawsItsOwnGlyph)
{
    const TextGenerator::Result result = TextGenerator::Generate("Don\u2019t Stop!", {0, 0, 400, 100}, SettingsOf(24));
    // The text has eleven characters, but the space gets no glyph. The apostrophe is therefore at
    // index 3, after D, o and n.
    ASSERT_EQ(result.glyphs.size(), 10u);
    EXPECT_TRUE(NoneReplaced(result));
    const TextGenerator::PlacedGlyph& apostrophe = result.glyphs[3];
    EXPECT_EQ(apostrophe.codePoint, U'\u2019');
    EXPECT_EQ(apostrophe.glyph.face, 0);
    // High up, beside the n and the t.
    EXPECT_GT(apostrophe.rect.y, result.glyphs[2].rect.Center().y);
}

TEST(TextGeneratorTest, ChineseAndJapaneseTextsComeFromTheBakedGlyphs)
{
    const char* texts[] = {"データを読み込めません\n接続を確認してください", "读取数据失败\n请检查您的网络连接状态"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const TextGenerator::Result result = TextGenerator::Generate(text, {0, 0, 1000, 200}, SettingsOf(30));
        EXPECT_EQ(result.lineCount, 2);
        EXPECT_TRUE(NoneReplaced(result));
        EXPECT_TRUE(std::all_of(result.glyphs.begin(), result.glyphs.end(),
                                [](const TextGenerator::PlacedGlyph& placed) { return placed.glyph.face == 1; }));
    }
}

TEST(TextGeneratorTest, CharactersNoFaceHasAndBrokenBytesDrawTheReplacementGlyph)
{
    // An emoji, a lone continuation byte and a truncated sequence.
    const TextGenerator::Result result =
        TextGenerator::Generate("a\xF0\x9F\x98\x80 b\x80 c\xE3\x83", {0, 0, 400, 100}, SettingsOf(24));
    // One glyph each for a, the emoji, b, the lone byte, c and the truncated sequence, whose two
    // bytes give one replacement. In the literal, the spaces before b and c also end the hex
    // escapes, which would otherwise take those letters as further digits.
    ASSERT_EQ(result.glyphs.size(), 6u);
    const TextGenerator::PlacedGlyph& emoji = result.glyphs[1];
    EXPECT_TRUE(emoji.glyph.replacement);
    EXPECT_FALSE(result.glyphs[0].glyph.replacement);
    // Broken bytes are reported as U+FFFD and must draw the same as a valid character that no face
    // has.
    for (std::size_t i : {3u, 5u}) {
        EXPECT_EQ(result.glyphs[i].codePoint, U'\uFFFD') << i;
        EXPECT_EQ(result.glyphs[i].glyph.pixels, emoji.glyph.pixels) << i;
    }
}

TEST(TextGeneratorTest, AFontWithoutFacesStillDrawsBoxes)
{
    Font empty("Empty", {});
    TextGenerationSettings settings = SettingsOf(16);
    settings.font = &empty;
    const TextGenerator::Result result = TextGenerator::Generate("ab", {0, 0, 100, 100}, settings);
    ASSERT_EQ(result.glyphs.size(), 2u);
    EXPECT_TRUE(result.glyphs[0].glyph.replacement);
    // A face of -1 says that the glyph came from none of the font's faces.
    EXPECT_EQ(result.glyphs[0].glyph.face, -1);
}

// Needs the fixture, unlike the tests above, because a component's scale comes from its canvas and
// the screen.
class TextComponentTest : public UiTest {};

TEST_F(TextComponentTest, ItsPreferredSizeFitsItsLinesAndAScaledCanvasDrawsMorePixels)
{
    Canvas* canvas = AddCanvas("Canvas");
    auto* text =
        AddBox("Label", canvas->GetTransform(), Vector2::zero, {300, 100})->GetGameObject()->AddComponent<Text>();
    text->SetText("Hello");
    text->SetFontSize(20);
    Canvas::ForceUpdateCanvases();
    // Axis 0 is the width, axis 1 the height.
    const float width = LayoutUtility::GetPreferredSize(*RectOf(text), 0);
    const float oneLine = LayoutUtility::GetPreferredSize(*RectOf(text), 1);
    EXPECT_GT(width, 30.0f);
    EXPECT_LT(width, 80.0f);
    text->SetText("Hello\nHello");
    // Two lines need not be exactly twice as high as one, so 1.8 times is enough.
    EXPECT_GT(LayoutUtility::GetPreferredSize(*RectOf(text), 1), 1.8f * oneLine);

    // The canvas is scaled by 1 for 1080 wide; at 540 wide it is scaled by a half.
    text->UpdateGeometry();
    // Kept only to be compared: at another scale the glyphs must be drawn into another texture.
    const Texture* full = text->MainTexture();
    DeviceInfo::Current().SetScreenSize(540, 960);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text->PixelsPerUnit(), 0.5f);
    text->UpdateGeometry();
    EXPECT_NE(text->MainTexture(), full);
}

} // namespace
} // namespace engine::test
