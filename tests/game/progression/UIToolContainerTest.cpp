/*
 * Builds a tool bar in code instead of loading a template, fills its fields by name through
 * FieldList, and checks what Initialize, the show and hide calls, clicks and ResetStates do to its
 * parts. SetUp stops short of Initialize, so a test picks the two flags itself and calls it before
 * it uses the bar. A click raised on a button's onClick shows in IsClicked after the bar's next
 * ManualUpdate. The last two tests leave the bar aside: one checks the resource path, the other
 * builds bare canvas trees for the lookup in UIUtilities.
 */
#include "game/progression/UIToolContainer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTest.h"
#include "game/progression/UIUtilities.h"

using engine::FieldList;
using engine::GameObject;
using engine::Ref;
using Game::UIOpenResourceSelectButton;
using Game::UIToolContainer;

namespace {

// A tool bar with every part, the money display on a canvas of its own.
class UIToolContainerTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        GameObject* object = GameObject::CreateUI("ToolBar", AddCanvas("Canvas")->GetTransform());
        toolBar_ = object->AddComponent<UIToolContainer>();
        FieldList fields(*toolBar_);
        // One string serves as object name and as field name, so it must match the field in the
        // bar exactly. The same holds for the toggle and open button loops below.
        for (const char* banner : {"_completedLevelAnimation", "_perfectLevelAnimation", "_failedLevelAnimation"}) {
            GameObject* bannerObject = GameObject::CreateUI(banner, object->GetTransform());
            auto* animation = bannerObject->AddComponent<Utilities::LevelResultUIAnimation>();
            animation->levelCompleteImg = bannerObject->AddComponent<engine::RawImage>();
            fields.Get<Ref<Utilities::LevelResultUIAnimation>>(banner) = animation;
        }
        for (const char* toggle : {"_seMutedToggleButton", "_vibrationEnabledToggleButton"}) {
            fields.Get<Ref<Utilities::UIToggleButton>>(toggle) = AddButton<Utilities::UIToggleButton>(toggle, object);
        }
        for (const char* open : {"_openWeaponSelectWindowButton", "_openCharacterSkinSelectWindowButton",
                                 "_openReinforcementSelectWindowButton"}) {
            auto* button = AddButton<UIOpenResourceSelectButton>(open, object);
            FieldList buttonFields(*button);
            // The badge hangs under the anchor and the anchor under the button, which gives the
            // paths "Anchor" and "Anchor/Badge" that the tests look up with Child.
            GameObject* anchor = GameObject::CreateUI("Anchor", button->GetTransform());
            buttonFields.Get<Ref<GameObject>>("_anchor") = anchor;
            buttonFields.Get<Ref<GameObject>>("_resourceNotificationBadge") =
                GameObject::CreateUI("Badge", anchor->GetTransform());
            fields.Get<Ref<UIOpenResourceSelectButton>>(open) = button;
        }
        failedText_ = GameObject::CreateUI("Failed", object->GetTransform())->AddComponent<engine::Text>();
        fields.Get<Ref<engine::Text>>("_failedLevelText55") = failedText_;
        levelText_ = GameObject::CreateUI("Level", object->GetTransform())->AddComponent<engine::Text>();
        fields.Get<Ref<engine::Text>>("_levelIndexView") = levelText_;
        GameObject* money = GameObject::CreateUI("Money", object->GetTransform());
        // The canvas sits on the money object itself, apart from the one above the bar, so the
        // sorting that Initialize sets can be read from it alone.
        moneyCanvas_ = money->AddComponent<engine::Canvas>();
        FieldList(*money->AddComponent<Game::UIMoneyDisplay>())
            .Get<Ref<engine::Text>>("_moneyText") = money->AddComponent<engine::Text>();
        fields.Get<Ref<Game::UIMoneyDisplay>>("_uiMoneyDisplay") = money->GetComponent<Game::UIMoneyDisplay>();
    }

    // Works for a widget type T that has a "_button" field. The parts go on in the order of their
    // links: the image becomes the button's target graphic, and the button becomes the widget's
    // "_button".
    template <class T>
    static T* AddButton(const std::string& name, GameObject* parent)
    {
        GameObject* object = GameObject::CreateUI(name, parent->GetTransform());
        auto* image = object->AddComponent<engine::ui::Image>();
        auto* button = object->AddComponent<engine::Button>();
        FieldList(*button).Get<Ref<engine::Graphic>>("targetGraphic") = image;
        auto* widget = object->AddComponent<T>();
        FieldList(*widget).Get<Ref<engine::Button>>("_button") = button;
        return widget;
    }

    // The path is relative to the button, with a slash between levels. The result of Find is used
    // at once, so the path must name a child that exists.
    static GameObject* Child(const Utilities::UIButtonBase* button, const char* path)
    {
        return button->GetTransform()->Find(path)->GetGameObject();
    }

    // Set anew by SetUp for each test. The two texts and the canvas are kept here so that the
    // tests can look at them directly.
    UIToolContainer* toolBar_ = nullptr;
    engine::Text* failedText_ = nullptr;
    engine::Text* levelText_ = nullptr;
    engine::Canvas* moneyCanvas_ = nullptr;
};

// With both flags false the upgrade button is off and the money display is inactive, while the
// weapon button stays usable with its anchor visible and its badge hidden.
TEST_F(UIToolContainerTest, InitializeHidesTheUpgradeButtonForGoodWhenItsFunctionIsOff)
{
    toolBar_->Initialize(false, false);
    // The cast holds because SetUp stored a UIOpenResourceSelectButton in this field.
    auto* upgrade = static_cast<UIOpenResourceSelectButton*>(toolBar_->OpenReinforcementSelectWindowButton());
    auto* weapon = toolBar_->OpenWeaponSelectWindowButton();
    EXPECT_FALSE(upgrade->Button()->Enabled());
    EXPECT_FALSE(Child(upgrade, "Anchor")->ActiveSelf());
    EXPECT_TRUE(weapon->Button()->Enabled());
    EXPECT_TRUE(Child(weapon, "Anchor")->ActiveSelf());
    EXPECT_FALSE(Child(weapon, "Anchor/Badge")->ActiveSelf());
    EXPECT_FALSE(toolBar_->SeMutedToggleButton()->Button()->Enabled()) << "the UI manager shows the toggles";
    EXPECT_FALSE(levelText_->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(failedText_->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(toolBar_->MoneyDisplay()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(moneyCanvas_->overrideSorting);
    EXPECT_EQ("UIOverlay", moneyCanvas_->sortingLayerName);

    // Both ways to bring the upgrade button back are tried, the bar's group call and the button's
    // own Show, and neither may reactivate its anchor. The hide call after them must still work on
    // the weapon button.
    toolBar_->ShowSelectableToolUIButton();
    upgrade->Show();
    EXPECT_FALSE(Child(upgrade, "Anchor")->ActiveSelf());
    toolBar_->HideSelectableToolUIButton();
    EXPECT_FALSE(Child(weapon, "Anchor")->ActiveSelf());
}

TEST_F(UIToolContainerTest, ViewsShowTheLevelAndTheFailedText)
{
    toolBar_->Initialize(true, true);
    EXPECT_TRUE(toolBar_->MoneyDisplay()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Child(toolBar_->OpenReinforcementSelectWindowButton(), "Anchor")->ActiveSelf());
    // The number is shown as given: 12 reads "Level 12", with no one added for an index that
    // counts from zero.
    toolBar_->SetTotalLevelIndexView(12);
    toolBar_->ShowLevelIndexView();
    EXPECT_EQ("Level 12", levelText_->GetText());
    EXPECT_TRUE(levelText_->GetGameObject()->ActiveSelf());
    // One call both writes the failed text and leaves its object active, while the level text
    // above is shown by a call of its own.
    toolBar_->SetFailedLevelText55("Try again!");
    EXPECT_EQ("Try again!", failedText_->GetText());
    EXPECT_TRUE(failedText_->GetGameObject()->ActiveSelf());
    toolBar_->OpenCharacterSkinSelectWindowButton()->ShowResourceNotificationBadge();
    EXPECT_TRUE(Child(toolBar_->OpenCharacterSkinSelectWindowButton(), "Anchor/Badge")->ActiveSelf());
}

// A reported click lasts from one ManualUpdate to the next, so code that reads IsClicked has to do
// so in the same step.
TEST_F(UIToolContainerTest, ClicksReportForOneStepAndResetForgetsThem)
{
    toolBar_->Initialize(true, true);
    toolBar_->OpenWeaponSelectWindowButton()->Button()->onClick.Raise();
    toolBar_->ManualUpdate();
    EXPECT_TRUE(toolBar_->OpenWeaponSelectWindowButton()->IsClicked());
    // Nothing was raised since the last step, so this one must clear the report.
    toolBar_->ManualUpdate();
    EXPECT_FALSE(toolBar_->OpenWeaponSelectWindowButton()->IsClicked());

    toolBar_->VibrationEnabledToggleButton()->Button()->onClick.Raise();
    // The step turns the raised click into a reported one, so ResetStates has something to drop.
    // The banner is started for the same reason.
    toolBar_->ManualUpdate();
    toolBar_->PerfectLevelAnimation()->BeginAnimation();
    toolBar_->ResetStates();
    EXPECT_FALSE(toolBar_->VibrationEnabledToggleButton()->IsClicked());
    EXPECT_FALSE(toolBar_->PerfectLevelAnimation()->IsPlayingAnim());
}

// With the switch off, the name is put behind "UIToolContainer_"; with it on, the name is used
// whole. The folder is the same in both cases.
TEST_F(UIToolContainerTest, ResourcePathsFollowTheRawSwitch)
{
    EXPECT_EQ("UI/ToolContainers/UIToolContainer_v94", UIToolContainer::ResolveResourcesPath("v94", false));
    EXPECT_EQ("UI/ToolContainers/Custom", UIToolContainer::ResolveResourcesPath("Custom", true));
}

class UIUtilitiesTest : public engine::test::UiTest {};

TEST_F(UIUtilitiesTest, GetCanvasTakesOwnThenAboveThenBelow)
{
    engine::Canvas* top = AddCanvas("Top");
    GameObject* middle = GameObject::CreateUI("Middle", top->GetTransform());
    GameObject* inner = GameObject::CreateUI("Inner", middle->GetTransform());
    engine::Canvas* own = inner->AddComponent<engine::Canvas>();
    GameObject* loose = GameObject::CreateUI("Loose");
    GameObject* below = GameObject::CreateUI("Below", loose->GetTransform());
    GameObject* belowFirst = GameObject::CreateUI("First", below->GetTransform());
    engine::Canvas* first = belowFirst->AddComponent<engine::Canvas>();
    GameObject::CreateUI("Second", below->GetTransform())->AddComponent<engine::Canvas>();
    // inner has a canvas above it too, so its own must win. middle has Top above and own below, so
    // above beats below. loose has nothing above and reaches First through Below, which has no
    // canvas, and First comes before its sibling Second. Without a canvas in reach, or without an
    // object, the result is null.
    const struct {
        const GameObject* object;
        const engine::Canvas* canvas;
    } cases[] = {
        {inner, own}, {middle, top}, {loose, first}, {belowFirst, first},
        {GameObject::CreateUI("Alone"), nullptr}, {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.canvas, Game::UIUtilities::GetCanvas(c.object)) << (c.object ? c.object->Name() : "none");
    }
    // Entry 4 is the "Alone" object, which has no canvas to put on the layer, so the call reports
    // false.
    EXPECT_FALSE(Game::UIUtilities::SetUIOverlayLayer(cases[4].object, 3));
    // loose resolves to first, as in the table, so the sorting order 3 lands on that canvas.
    EXPECT_TRUE(Game::UIUtilities::SetupCanvasForUIOverlay(loose, nullptr, 3));
    EXPECT_EQ(3, first->sortingOrder);
    EXPECT_EQ(engine::RenderMode::ScreenSpaceOverlay, first->renderMode) << "no camera, no camera mode";
}

} // namespace
