#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTest.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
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

class WindowTemplateTest : public UiTest {};

TEST_F(WindowTemplateTest, AWindowReadFromJsonLaysOutAndTakesTaps)
{
    AddEventSystem();
    const std::unique_ptr<Template> window = Template::Read(windowJson, "Windows/Menu.json", nullptr);
    GameObject* root = Instantiate(*window);
    auto* button = root->GetComponentInChildren<Button>();
    auto* toggle = root->GetComponentInChildren<Toggle>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(toggle, nullptr);
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });

    // Scale 2: the list is 500 x 920 units; the button is 480 x 100, 20 units below its top.
    ScriptedInput script;
    script.Add(1, 1, TouchPhase::Began, {540, 1740});
    script.Add(2, 1, TouchPhase::Ended, {540, 1740});
    Input::SetScript(script);
    RunFrame(1);
    const RectTransform* play = RectOf(button);
    EXPECT_EQ(play->GetRect().Size(), Vector2(480, 100));
    EXPECT_TRUE(Near(play->GetWorldCorners()[1], {60, 1840}));
    EXPECT_TRUE(Near(RectOf(toggle)->GetWorldCorners()[1], {60, 1630}));
    EXPECT_TRUE(button->TargetGraphic()->Tint() == Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(button->TargetGraphic()->color == Color(1, 0.5f, 0, 1));
    EXPECT_EQ(toggle->GetGraphic()->Tint().a, 1.0f);
    RunFrame(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Canvas::Of(*play)->EffectiveSortingOrder(), 3);
}

TEST_F(WindowTemplateTest, AWindowWrittenOutReadsBackTheSame)
{
    const std::unique_ptr<Template> window = Template::Read(windowJson, "Windows/Menu.json", nullptr);
    const std::string text = Template::Write(window->Root(), "Windows/Menu.json", nullptr);
    const std::unique_ptr<Template> again = Template::Read(text, "Windows/Menu.json", nullptr);
    EXPECT_EQ(Template::Write(again->Root(), "Windows/Menu.json", nullptr), text);
    EXPECT_NE(text.find(R"("childAlignment": "UpperCenter")"), std::string::npos) << text;
}

} // namespace
} // namespace engine::test
