/*
 * Reads windows and a sprite from JSON text and checks the objects and values that come out. Text
 * becomes a template, and instantiating the template gives live objects. One test goes on to run
 * frames and tap a button, so layout, references between components and input all have to work on
 * objects that no code built by hand. Another writes a template out again, and the rest compare
 * fields with the text. The JSON sits in the source, and the paths passed along with it only name
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTest.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/DataAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

// A window on a canvas scaled from 540 x 960: a column holding a button and a toggle.
constexpr const char* windowJson = R"({
  "name": "Window",
  "components": [
    { "type": "engine::RectTransform" },
    { "type": "engine::Canvas", "sortingOrder": 3 },
    { "type": "engine::CanvasScaler", "referenceResolution": [540, 960] },
    { "type": "engine::GraphicRaycaster" } ],
  "children": [
    { "name": "List",
      "components": [
        { "type": "engine::RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40] },
        { "type": "engine::VerticalLayoutGroup", "padding": { "left": 10, "right": 10, "top": 20, "bottom": 0 },
          "spacing": 5, "childForceExpandHeight": false, "childAlignment": "UpperCenter" } ],
      "children": [
        { "name": "Play",
          "components": [
            { "type": "engine::RectTransform" },
            { "type": "engine::Graphic", "id": "image", "color": [1, 0.5, 0, 1] },
            { "type": "engine::LayoutElement", "preferredHeight": 100 },
            { "type": "engine::Button", "targetGraphic": { "ref": "#image" },
              "colors": { "pressedColor": [0.5, 0.5, 0.5, 1] } } ] },
        { "name": "Sound",
          "components": [
            { "type": "engine::RectTransform" },
            { "type": "engine::Graphic" },
            { "type": "engine::LayoutElement", "preferredHeight": 60 },
            { "type": "engine::Toggle", "isOn": true, "graphic": { "ref": "List/Sound/Mark#engine::Graphic" } } ],
          "children": [
            { "name": "Mark", "components": [{ "type": "engine::RectTransform" }, { "type": "engine::Graphic" }] } ] }
      ] } ]
})";

// Adds nothing, but gives these tests a suite name of their own and the fixture's screen of 1080 x
// 1920.
class WindowTemplateTest : public UiTest {};

TEST_F(WindowTemplateTest, AWindowReadFromJsonLaysOutAndTakesTaps)
{
    // Without an event system the scripted taps would reach no button.
    AddEventSystem();
    const std::unique_ptr<Template> window = Template::Read(windowJson, "Windows/Menu.json", nullptr);
    GameObject* root = Instantiate(*window);
    // The window has a single button and a single toggle, so the search below the root can't find
    // the wrong one.
    auto* button = root->GetComponentInChildren<Button>();
    auto* toggle = root->GetComponentInChildren<Toggle>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(toggle, nullptr);
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });

    // Scale 2: the list is 500 x 920 units; the button is 480 x 100, 20 units below its top.
    ScriptedInput script;
    // The button's middle. The list starts 20 units below the screen's top and its padding takes
    // 20 more, 80 pixels in all, so the button's top is at 1840; being 100 units high, it ends at
    // 1640.
    script.Add(1, 1, TouchPhase::Began, {540, 1740});
    script.Add(2, 1, TouchPhase::Ended, {540, 1740});
    Input::SetScript(script);
    // Only the press has happened by now, so the checks up to the next frame see a laid-out window
    // with the button held down.
    RunFrame(1);
    const RectTransform* play = RectOf(button);
    // In the button's own units: the list's 500 less 10 of padding on each side.
    EXPECT_EQ(play->GetRect().Size(), Vector2(480, 100));
    // Corner 1 is the upper left, in screen pixels. Its x is 20 units of margin and 10 of padding,
    // times 2.
    EXPECT_TRUE(Near(play->GetWorldCorners()[1], {60, 1840}));
    // The toggle follows the button's lower edge at 1640 after a spacing of 5 units, which is 10
    // pixels.
    EXPECT_TRUE(Near(RectOf(toggle)->GetWorldCorners()[1], {60, 1630}));
    // Pressing changes the tint and leaves the graphic's own colour as the JSON gave it. The
    // button finds the graphic through the reference to the id "image".
    EXPECT_TRUE(button->TargetGraphic()->Tint() == Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(button->TargetGraphic()->color == Color(1, 0.5f, 0, 1));
    // The toggle is on from the start, so its mark must be fully visible without a tap.
    EXPECT_EQ(toggle->GetGraphic()->Tint().a, 1.0f);
    RunFrame(2);
    // The click comes with the lift in the second frame, not with the press.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Canvas::Of(*play)->EffectiveSortingOrder(), 3);
}

// The first output is compared with the output of reading it again, not with the JSON above, whose
// layout and choice of fields are free. Writing must therefore settle after one round, and a field
// that changes on the way through shows as a difference.
TEST_F(WindowTemplateTest, AWindowWrittenOutReadsBackTheSame)
{
    const std::unique_ptr<Template> window = Template::Read(windowJson, "Windows/Menu.json", nullptr);
    const std::string text = Template::Write(window->Root(), "Windows/Menu.json", nullptr);
    const std::unique_ptr<Template> again = Template::Read(text, "Windows/Menu.json", nullptr);
    EXPECT_EQ(Template::Write(again->Root(), "Windows/Menu.json", nullptr), text);
    // A round trip alone would also pass if the alignment were written as a number or left out, so
    // its name is looked for. The match includes the space after the colon.
    EXPECT_NE(text.find(R"("childAlignment": "UpperCenter")"), std::string::npos) << text;
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

// Gives values for the drawn components that are meant to differ from what a fresh component would
// have, so that a field which isn't read can be noticed. The image is named with its inner
// namespace, the other types are directly in engine.
constexpr const char* drawnWindowJson = R"({
  "name": "Offline",
  "components": [ { "type": "engine::RectTransform" }, { "type": "engine::Canvas" } ],
  "children": [
    { "name": "Frame",
      "components": [
        { "type": "engine::RectTransform" },
        { "type": "engine::ui::Image", "color": [0, 0, 0, 0.5], "imageType": "Filled", "fillMethod": "Horizontal",
          "fillAmount": 0.25, "fillOrigin": 1 },
        { "type": "engine::Mask", "showMaskGraphic": false } ],
      "children": [
        { "name": "Message",
          "components": [
            { "type": "engine::RectTransform" },
            { "type": "engine::Text", "text": "Can't load data", "font": "NotoSans-Bold", "fontSize": 32, "alignment": "MiddleCenter",
              "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "lineSpacing": 1.5 } ] },
        { "name": "Picture",
          "components": [
            { "type": "engine::RectTransform" },
            { "type": "engine::RectMask2D" },
            { "type": "engine::RawImage", "uvRect": { "x": 0, "y": 0, "width": 0.5, "height": 0.5 } } ] } ] } ]
})";

// No frame runs here, so the values are those that reading and instantiating left, before layout
// or input could touch them.
TEST_F(WindowTemplateTest, ImagesTextsAndMasksAreReadFromJson)
{
    const std::unique_ptr<Template> window = Template::Read(drawnWindowJson, "Windows/Offline.json", nullptr);
    GameObject* root = Instantiate(*window);
    const auto* image = root->GetComponentInChildren<ui::Image>();
    const auto* text = root->GetComponentInChildren<Text>();
    const auto* raw = root->GetComponentInChildren<RawImage>();
    // These stop the test before the pointers are used below.
    ASSERT_NE(image, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(image->GetType(), ui::Image::Type::Filled);
    EXPECT_EQ(image->GetFillMethod(), ui::Image::FillMethod::Horizontal);
    // Compared exactly, which works because 0.25, like 0.5 and 1.5 below, has an exact binary form
    // and loses nothing on the way from the text.
    EXPECT_EQ(image->FillAmount(), 0.25f);
    EXPECT_EQ(image->FillOrigin(), 1);
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_FALSE(root->GetComponentInChildren<Mask>()->showMaskGraphic);
    EXPECT_NE(root->GetComponentInChildren<RectMask2D>(), nullptr);
    EXPECT_EQ(text->GetText(), "Can't load data");
    EXPECT_EQ(text->FontSize(), 32);
    // The JSON names the font by a string, and the component must end up with the font object of
    // that name.
    EXPECT_EQ(text->GetFont()->Name(), "NotoSans-Bold");
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->HorizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->VerticalOverflow(), VerticalWrapMode::Overflow);
    EXPECT_EQ(text->LineSpacing(), 1.5f);
    EXPECT_EQ(raw->UvRect(), Rect(0, 0, 0.5f, 0.5f));
}

TEST_F(WindowTemplateTest, ASpriteIsADataAsset)
{
    // The type in the text picks the class to create, though the caller only asks for an asset.
    // The numbers within the rectangle, the border and the pivot all differ, so two swapped fields
    // can't go unnoticed.
    const std::unique_ptr<DataAsset> asset = DataAsset::Read(
        R"({ "type": "engine::Sprite", "rect": { "x": 2, "y": 4, "width": 8, "height": 16 }, "border": [1, 2, 3, 4], "pivot": [0, 1] })",
        "Sprites/Panel.json", nullptr);
    // The cast gives null if another class was made. The pointer belongs to the asset and is valid
    // only as long as that lives.
    const auto* sprite = dynamic_cast<const Sprite*>(asset.get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, Rect(2, 4, 8, 16));
    EXPECT_EQ(sprite->border, Vector4(1, 2, 3, 4));
    EXPECT_EQ(sprite->pivot, Vector2(0, 1));
}

} // namespace
} // namespace engine::test
