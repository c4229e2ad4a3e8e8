/*
 * Loads the packaged UI templates, places copies on a canvas, runs a fixed number of frames and
 * compares the rendered screen with stored reference pictures. A test places and initializes a
 * part, hands it to the Owner on the canvas object, runs the frames and calls Matches last.
 * Owner's Update steps just the parts it was given, so a part that is not handed over does not get
 * its ManualUpdate from there. Frame numbers and random seeds are fixed because the pictures
 * depend on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureTest.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTest.h"
#include "engine/core/FieldList.h"
#include "engine/core/Random.h"
#include "game/progression/UIAnnotation.h"
#include "game/progression/UICharacterSkinSelectWindow.h"
#include "game/progression/UICoin.h"
#include "game/progression/UIGetCoinAnimationController.h"
#include "game/progression/UIHitDamageAnnotation.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIToolContainer.h"
#include "game/progression/UIWeaponSelectWindow.h"

using engine::GameObject;
using Game::SelectResourceItemViewInfo;
using Game::UICharacterSkinSelectWindow;
using Game::UIToolContainer;
using Game::UIWeaponSelectWindow;
using State = Game::UISelectResourceItemButton::State;

namespace {

// Used for both the device's screen size and the offscreen context, so the layout and the picture
// agree in size.
constexpr engine::PixelSize kScreen{540, 960};

// The path is relative, so the tests have to run from the folder that holds it. The static object
// keeps the returned reference valid.
const std::filesystem::path& References()
{
    static const std::filesystem::path folder = "game/progression/references";
    return folder;
}

std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name)
{
    return engine::Resources::Load<engine::Sprite>("UI/Sprites/" + name);
}

// Steps the tool bar and the open window once a frame, as the UI manager does.
class Owner : public engine::Behaviour {
public:
    // Empty until a test assigns them, and Update skips those left empty. Entries in labels are
    // called without such a check, so add only live labels.
    engine::Ref<UIToolContainer> toolBar;
    engine::Ref<Game::UIResourceSelectWindowBase> window;
    engine::Ref<Game::UIGetCoinAnimationController> coins;
    std::vector<engine::Ref<Game::UIAnnotationLabelBase>> labels;
    // Passed to the window in each frame. Unless a test changes them, no rewarded advertisement is
    // ready and there is no money.
    bool rewardedReady = false;
    std::int64_t money = 0;

protected:
    // The order within a frame is fixed, with the tool bar stepped before the coins that fly to
    // its money display.
    void Update() override
    {
        if (toolBar) {
            toolBar->ManualUpdate();
        }
        if (window) {
            window->ManualUpdate(rewardedReady, money);
        }
        if (coins) {
            coins->ManualUpdate();
        }
        for (const auto& label : labels) {
            label->ManualUpdate();
        }
    }
};

// The packaged templates on a half-size phone screen over a plain scene.
class UIWindowTemplatesTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Set before the camera and the canvas are created, so neither starts out with another
        // screen size.
        engine::DeviceInfo::Current().SetScreenSize(kScreen.width, kScreen.height);
        GameObject* eye = GameObject::Create("Camera");
        eye->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.36f, 0.58f, 0.82f);
        canvas_ = AddCanvas("Canvas");
        owner_ = canvas_->GetGameObject()->AddComponent<Owner>();
    }

    // Copies the template under the canvas and returns the T found on the copy's root, so T has to
    // sit on the root and not on a child. Callers check the result before they use it.
    template <class T>
    T* Place(const std::shared_ptr<engine::Template>& loaded)
    {
        EXPECT_NE(nullptr, loaded);
        return engine::Instantiate(*loaded, canvas_->GetTransform())->template GetComponent<T>();
    }

    ::testing::AssertionResult Matches(const std::string& name)
    {
        // Renders a new picture at the time of the call, so it shows the state that the last
        // RunFrames left behind.
        return engine::test::MatchesReferencePicture(pipeline_.RenderFrameToImage(context_), References(), name);
    }

    engine::Canvas* canvas_ = nullptr;
    Owner* owner_ = nullptr;
    // Members are destroyed in reverse order, so the pipeline goes first, while its context still
    // exists.
    engine::OffscreenContext context_{kScreen};
    engine::RenderPipeline pipeline_;
};

// No template is called "Missing", so the raw lookup has to fall back to the default. The root
// names carry the same v94, v65 and v83 that the other tests load by name.
TEST_F(UIWindowTemplatesTest, AMissingRawNameLoadsTheDefaultTemplates)
{
    const struct {
        std::shared_ptr<engine::Template> loaded;
        const char* root;
    } cases[] = {
        {UIToolContainer::LoadPrefab("Missing", true), "UIToolContainer_v94"},
        {UIWeaponSelectWindow::LoadPrefab("Missing", true), "WeaponSelectWindow_v65"},
        {UICharacterSkinSelectWindow::LoadPrefab("Missing", true), "CharacterSkinSelect_v83"},
    };
    for (const auto& c : cases) {
        // Ends the test here when nothing was loaded, before Root is called on it.
        ASSERT_NE(nullptr, c.loaded) << c.root;
        EXPECT_EQ(c.root, c.loaded->Root().Name());
    }
}

TEST_F(UIWindowTemplatesTest, TheToolBarCountsUpWithABadgeAndTheLevel)
{
    auto* toolBar = Place<UIToolContainer>(UIToolContainer::LoadPrefab("v94", false));
    ASSERT_NE(nullptr, toolBar);
    toolBar->Initialize(true, true);
    // Initialize leaves the toggles hidden, so they are shown by hand. One is then set on and the
    // other off, to have both looks in one picture.
    for (Utilities::UIToggleButton* toggle : {toolBar->SeMutedToggleButton(), toolBar->VibrationEnabledToggleButton()}) {
        toggle->Show();
    }
    toolBar->SeMutedToggleButton()->SetEnabled(true);
    toolBar->VibrationEnabledToggleButton()->SetEnabled(false);
    toolBar->SetTotalLevelIndexView(12);
    toolBar->ShowLevelIndexView();
    toolBar->OpenWeaponSelectWindowButton()->ShowResourceNotificationBadge();
    owner_->toolBar = toolBar;
    RunFrames(1, 3);
    toolBar->MoneyDisplay()->SetMoney(1200);
    toolBar->MoneyDisplay()->AddMoney(25, true, true);
    // The frame numbers carry on from the run above. The run ends before the added 25 are fully
    // counted in, and IsCountingUp confirms that the picture catches the display in between.
    RunFrames(4, 12);
    EXPECT_TRUE(toolBar->MoneyDisplay()->IsCountingUp());
    EXPECT_EQ("Level 12", toolBar->GetTransform()->Find("LevelView")->GetGameObject()->GetComponent<engine::Text>()->GetText());
    EXPECT_TRUE(Matches("ToolBarCountingUp"));
}

TEST_F(UIWindowTemplatesTest, TheWeaponWindowShowsEveryStateWithASpinner)
{
    auto* window = Place<UIWeaponSelectWindow>(UIWeaponSelectWindow::LoadPrefab("v65", false));
    ASSERT_NE(nullptr, window);
    // The items differ in the lists they appear in below. Sword is the selected one and shares the
    // first list with Axe, Gun is in the second, Hammer is in purchasable, and Bow is in none of
    // them but carries one more value, 5.
    const std::vector<SelectResourceItemViewInfo> items{
        {"Sword", "Sword", SpriteOf("IconSword"), {1, 1}, {0, 0}, 100},
        {"Axe", "Axe", SpriteOf("IconSword"), {0.8f, 0.8f}, {0, 0}, 200},
        {"Bow", "Bow", SpriteOf("IconSword"), {1, 1}, {0, 0}, 300, 5},
        {"Gun", "Gun", SpriteOf("IconSword"), {1, 1}, {0, 0}, 400},
        {"Hammer", "Hammer", SpriteOf("IconSword"), {1, 1}, {0, 0}, 250},
    };
    // Handed over by address, so it is a named local that lives on through the frames below.
    const std::vector<std::string> purchasable{"Hammer"};
    window->Initialize(items, "Sword", {"Sword", "Axe"}, {"Gun"}, nullptr, true, true, &purchasable, 3);
    window->Show();
    owner_->window = window;
    owner_->money = 100;
    // rewardedReady stays false throughout, so the window is drawn as it looks with no
    // advertisement ready.
    RunFrames(1, 6);
    // The label must name the selected item, which a text comparison tells more plainly than a
    // differing picture.
    EXPECT_EQ("Sword", window->GetTransform()->Find("Root/Panel/WeaponLabel")->GetGameObject()->GetComponent<engine::Text>()->GetText());
    EXPECT_TRUE(Matches("WeaponWindowStates"));
}

TEST_F(UIWindowTemplatesTest, TheSkinWindowListsItsItems)
{
    auto* window = Place<UICharacterSkinSelectWindow>(UICharacterSkinSelectWindow::LoadPrefab("v83", false));
    ASSERT_NE(nullptr, window);
    std::vector<SelectResourceItemViewInfo> items;
    for (const char* id : {"Yellow", "Purple", "Green", "Red", "Blue", "Black", "White"}) {
        // Uses the shorter constructor, without a separate name, scale or offset. The items share
        // one sprite, so the picture tells them apart by state and place and not by icon.
        items.emplace_back(id, SpriteOf("IconFigure"), 500);
    }
    window->Initialize(items, "Yellow", {"Yellow", "Purple"}, {}, nullptr, false, false, nullptr, 1);
    window->Show();
    owner_->window = window;
    RunFrames(1, 3);
    EXPECT_TRUE(Matches("SkinWindow"));
}

TEST_F(UIWindowTemplatesTest, ThePerfectBannerWithCoinsFlyingToTheMoney)
{
    // Seeded before anything is created, so that random choices repeat from run to run and the
    // picture stays comparable.
    engine::Random::InitState(7);
    auto* toolBar = Place<UIToolContainer>(UIToolContainer::LoadPrefab("v94", false));
    ASSERT_NE(nullptr, toolBar);
    toolBar->Initialize(true, true);
    toolBar->MoneyDisplay()->SetMoney(300);
    // A manager with nothing but its main canvas set is enough for the coin controller here.
    auto* uiManager = canvas_->GetGameObject()->AddComponent<Game::UIManager>();
    engine::FieldList(*uiManager).Get<engine::Ref<engine::Canvas>>("_mainCanvas") = canvas_;
    engine::RectTransform* parent = engine::test::AddRect("Coins", canvas_->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* coins = parent->GetGameObject()->AddComponent<Game::UIGetCoinAnimationController>();
    engine::FieldList fields(*coins);
    fields.Get<engine::Ref<Game::UIManager>>("_uiManager") = uiManager;
    fields.Get<engine::Ref<engine::RectTransform>>("_coinParent") = parent;
    const auto coinTemplate = engine::Resources::Load<engine::Template>("UI/Parts/UICoin");
    ASSERT_NE(nullptr, coinTemplate);
    // This shared pointer points at the coin component but shares ownership with the loaded
    // template, so the template stays alive for as long as the controller's field holds the
    // pointer.
    fields.Get<std::shared_ptr<Game::UICoin>>("_uiCoinPrefab") =
        std::shared_ptr<Game::UICoin>(coinTemplate, coinTemplate->Root().GetComponent<Game::UICoin>());
    fields.Get<float>("_coinMinScaleFrom") = 0.8f;
    fields.Get<float>("_coinMaxScaleFrom") = 1.0f;
    // Comes after the fields above are filled, since the controller works from them.
    coins->Initialize();
    owner_->toolBar = toolBar;
    owner_->coins = coins;
    toolBar->PerfectLevelAnimation()->BeginAnimation();
    coins->BeginAnimation(toolBar->MoneyDisplay()->SweepMoneyTargetRectTransform(), 95, {0, 300});
    // Ends while coins are still in flight. The check below guards that, so a shorter animation
    // fails there and not just as a differing picture.
    RunFrames(1, 84);
    EXPECT_FALSE(coins->IsEndedAnimation());
    EXPECT_TRUE(Matches("PerfectBannerCoins"));
}

TEST_F(UIWindowTemplatesTest, DamageNumbersRiseAndFadeBesideALevelLabel)
{
    engine::Random::InitState(11);
    const auto damage = engine::Resources::Load<engine::Template>("UI/Parts/HitDamageAnnotation");
    const auto level = engine::Resources::Load<engine::Template>("UI/Parts/LevelAnnotation");
    ASSERT_NE(nullptr, damage);
    ASSERT_NE(nullptr, level);
    const struct {
        engine::Vector3 position;
        const char* content;
    } hits[] = {{{-220, 240, 0}, "100"}, {{40, 60, 0}, "250"}, {{240, -160, 0}, "42"}};
    // The template is loaded once and copied for each hit, so the three numbers are independent
    // labels with their own progress.
    for (const auto& hit : hits) {
        auto* label = Place<Game::UIHitDamageAnnotation>(damage);
        // Owner calls nothing but ManualUpdate, so the start step is made here, ahead of Show.
        label->ManualStart();
        label->Show(hit.position, engine::Vector3::one, label->ContentBuilder(hit.content));
        owner_->labels.emplace_back(label);
    }
    auto* levelLabel = Place<Game::UIAnnotation>(level);
    levelLabel->ManualStart();
    // This label takes its text as a plain string, where the damage numbers get theirs from their
    // own ContentBuilder. It must still be in use after the run.
    levelLabel->Show({0, -420, 0}, engine::Vector3::one, "Lv.3", true);
    owner_->labels.emplace_back(levelLabel);
    RunFrames(1, 18);
    EXPECT_TRUE(levelLabel->IsInUse());
    EXPECT_TRUE(Matches("DamageNumbersAndLevelLabel"));
}

} // namespace
