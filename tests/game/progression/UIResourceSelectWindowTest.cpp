/*
 * Checks a selection window that builds one button per item, gives each a state from the owned,
 * rewardable and purchasable ids, and reports clicks on them. The fixture makes the button and
 * close button templates and the window by hand; Initialize then fills the carousel from Items().
 * From there data reaches the buttons through UpdateButtonsState, SetSelected or ManualUpdate, and
 * clicks come back through ManualUpdate, which has to run after a click before the window reports
 * it. The last test needs no window: it loads window templates by name from fixture assets.
 */
#include "game/progression/UIWeaponSelectWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/core/FieldList.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Template.h"
#include "game/progression/UICharacterSkinSelectWindow.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTest.h"

using engine::FieldList;
using engine::GameObject;
using engine::Ref;
using Game::SelectResourceItemViewInfo;
using Game::UISelectResourceItemButton;
using Game::UIWeaponSelectWindow;
using State = UISelectResourceItemButton::State;
using IdList = std::vector<std::string>;

namespace {

// A live object standing in for a template's root component.
template <class T>
std::shared_ptr<T> AsTemplate(T* component)
{
    // Sharing an empty owner gives a pointer that is not null yet owns nothing, so releasing it
    // never deletes the component. The object it points to must outlive each use of the pointer.
    return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

// A weapon window of item buttons with every part, built in code.
class UIResourceSelectWindowTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        canvas_ = AddCanvas("Canvas");
        // The holder has no parent, so the templates stay off the canvas. It is the holder that is
        // switched off, not the templates, so a copy hung elsewhere is not kept inactive by it.
        GameObject* templates = GameObject::CreateUI("Templates");
        templates->SetActive(false);
        window_ = MakeWindow(MakeButtonTemplate(templates->GetTransform()), MakeCloseTemplate(templates->GetTransform()));
    }

    // The child names given here are the ones Part looks up later, so renaming one means changing
    // the tests that ask for it.
    UISelectResourceItemButton* MakeButtonTemplate(engine::Transform* parent)
    {
        GameObject* item = engine::test::AddBox("Item", parent, {0, 0}, {200, 200})->GetGameObject();
        auto* bg = item->AddComponent<engine::ui::Image>();
        auto* button = item->AddComponent<engine::Button>();
        FieldList(*button).Get<Ref<engine::Graphic>>("targetGraphic") = bg;
        auto* itemButton = item->AddComponent<UISelectResourceItemButton>();
        FieldList fields(*itemButton);
        fields.Get<Ref<engine::Button>>("_button") = button;
        fields.Get<Ref<engine::RectTransform>>("_rectTransform") = RectOf(bg);
        fields.Get<Ref<engine::ui::Image>>("_bgImage") = bg;
        fields.Get<Ref<engine::ui::Image>>("_selectIconImage") = AddImage("Icon", item);
        fields.Get<Ref<engine::ui::Image>>("_lockedStateMarkImage") = AddImage("Lock", item);
        engine::ui::Image* adMark = AddImage("AdMark", item);
        fields.Get<Ref<engine::ui::Image>>("_rewardableIconImage") = adMark;
        // The spinner hangs under the ad mark, so hiding the mark hides the spinner too, whatever
        // the spinner's own active flag says.
        GameObject* spinner = GameObject::CreateUI("Spinner", adMark->GetTransform());
        auto* uiSpinner = spinner->AddComponent<Game::UILoadingSpinner>();
        FieldList(*uiSpinner).Get<Ref<engine::RectTransform>>("_anchor") = RectOf(uiSpinner);
        fields.Get<Ref<Game::UILoadingSpinner>>("_uiLoadingSpinner") = uiSpinner;
        GameObject* price = GameObject::CreateUI("Price", item->GetTransform());
        fields.Get<Ref<GameObject>>("_moneyDisplayContainer") = price;
        fields.Get<Ref<engine::Text>>("_moneyCostText") = price->AddComponent<engine::Text>();
        GameObject* level = GameObject::CreateUI("Level", item->GetTransform());
        fields.Get<Ref<GameObject>>("_unlockLevelDisplayContainer") = level;
        fields.Get<Ref<engine::Text>>("_unlockLevelText") = level->AddComponent<engine::Text>();
        fields.Get<std::shared_ptr<engine::Sprite>>("_activeStateBgSprite") = activeSprite_;
        fields.Get<std::shared_ptr<engine::Sprite>>("_disactiveStateBgSprite") = disactiveSprite_;
        return itemButton;
    }

    static Utilities::UIButtonBase* MakeCloseTemplate(engine::Transform* parent)
    {
        GameObject* close = engine::test::AddBox("Close", parent, {0, 0}, {100, 100})->GetGameObject();
        auto* button = close->AddComponent<engine::Button>();
        auto* closeButton = close->AddComponent<Utilities::UIButtonBase>();
        FieldList(*closeButton).Get<Ref<engine::Button>>("_button") = button;
        return closeButton;
    }

    UIWeaponSelectWindow* MakeWindow(UISelectResourceItemButton* buttonTemplate, Utilities::UIButtonBase* closeTemplate)
    {
        GameObject* object = GameObject::CreateUI("Window", canvas_->GetTransform());
        auto* window = object->AddComponent<UIWeaponSelectWindow>();
        FieldList fields(*window);
        root_ = GameObject::CreateUI("Root", object->GetTransform());
        fields.Get<Ref<GameObject>>("_rootObj") = root_;
        // The backdrop is a sibling of the root, not its child, so switching the root off does not
        // hide it. The window has to switch both.
        background_ = GameObject::CreateUI("Background", object->GetTransform())->AddComponent<engine::RawImage>();
        fields.Get<Ref<engine::RawImage>>("_backgroundImage") = background_;
        fields.Get<Ref<GameObject>>("_closeWindowButtonRootObj") = GameObject::CreateUI("CloseRoot", root_->GetTransform());
        fields.Get<std::shared_ptr<Utilities::UIButtonBase>>("_closeWindowButtonPrefab") = AsTemplate(closeTemplate);
        content_ = engine::test::AddBox("Content", root_->GetTransform(), {0, 0}, {900, 900})->GetGameObject();
        content_->AddComponent<engine::GridLayoutGroup>();
        // The window hangs its buttons under this object, and Buttons() reads them back from
        // there.
        fields.Get<Ref<GameObject>>("_carouselContent") = content_;
        fields.Get<std::shared_ptr<UISelectResourceItemButton>>("_selectButtonPrefab") = AsTemplate(buttonTemplate);
        label_ = GameObject::CreateUI("Label", root_->GetTransform())->AddComponent<engine::Text>();
        fields.Get<std::vector<Ref<engine::Text>>>("_currentSelectedWeaponLabels") = {label_};
        return window;
    }

    static engine::ui::Image* AddImage(const std::string& name, GameObject* parent)
    {
        return GameObject::CreateUI(name, parent->GetTransform())->AddComponent<engine::ui::Image>();
    }

    // Sword, Axe, Bow, Gun and Hammer, in that order; Bow shows an unlock level.
    static std::vector<SelectResourceItemViewInfo> Items()
    {
        // The number after the two pairs is the price, and the optional one after it the unlock
        // level. Items without a level show the lock mark instead when they are not unlocked.
        return {{"Sword", "Sword", nullptr, {1, 1}, {0, 0}, 100},
                {"Axe", "Axe", nullptr, {1, 1}, {0, 0}, 200},
                {"Bow", "Bow", nullptr, {1, 1}, {0, 0}, 300, 7},
                {"Gun", "Gun", nullptr, {1, 1}, {0, 0}, 400},
                {"Hammer", "Hammer", nullptr, {1, 1}, {0, 0}, 500}};
    }

    // Gives null for an id without a button. The tests use the result unchecked, so they have to
    // pass ids from Items().
    UISelectResourceItemButton* ButtonOf(const std::string& id) const
    {
        for (UISelectResourceItemButton* button : Buttons()) {
            if (button->Id() == id) {
                return button;
            }
        }
        return nullptr;
    }

    // Reads the children afresh on each call, in carousel order, because a rebuild replaces the
    // buttons and would leave a stored list stale.
    std::vector<UISelectResourceItemButton*> Buttons() const
    {
        std::vector<UISelectResourceItemButton*> buttons;
        engine::Transform* content = content_->GetTransform();
        for (int i = 0; i < content->ChildCount(); ++i) {
            buttons.push_back(content->GetChild(i)->GetGameObject()->GetComponent<UISelectResourceItemButton>());
        }
        return buttons;
    }

    // The name has to be a direct child made by MakeButtonTemplate, as the result of Find is used
    // unchecked.
    static GameObject* Part(UISelectResourceItemButton* button, const std::string& name)
    {
        return button->GetTransform()->Find(name)->GetGameObject();
    }

    // Raises the event directly, with no pointer position or hit test involved. The window learns
    // of it in its next ManualUpdate.
    void Click(UISelectResourceItemButton* button) { button->Button()->onClick.Raise(); }

    // Declared before the sprites because members are initialized in this order and both sprites
    // are created from the texture.
    engine::Texture texture_{4, 4};
    std::shared_ptr<engine::Sprite> activeSprite_ = engine::Sprite::Create(texture_);
    // Made from the same texture as the active one but a separate object, so a test can tell the
    // two apart by address.
    std::shared_ptr<engine::Sprite> disactiveSprite_ = engine::Sprite::Create(texture_);
    engine::Canvas* canvas_ = nullptr;
    UIWeaponSelectWindow* window_ = nullptr;
    GameObject* root_ = nullptr;
    GameObject* content_ = nullptr;
    engine::RawImage* background_ = nullptr;
    engine::Text* label_ = nullptr;
};

TEST_F(UIResourceSelectWindowTest, StateRuleTakesOwnedBeforePurchasableBeforeRewardable)
{
    const IdList purchasable{"Axe", "Bow", "Gun"};
    // Bow is both rewardable and purchasable, so it tells which rule goes first: MoneyUnlockable
    // with money on, Rewardable with money off. Axe is owned and purchasable and stays DisActive
    // throughout. Hammer can only be rewarded and Gun only bought, so each falls to Locked when
    // its way is closed. A null list closes the money way just as the flag does.
    const struct {
        bool reward;
        bool money;
        const IdList* purchasable;
        State axe, bow, gun, hammer;
    } cases[] = {
        {true, true, &purchasable, State::DisActive, State::MoneyUnlockable, State::MoneyUnlockable, State::Rewardable},
        {true, false, &purchasable, State::DisActive, State::Rewardable, State::Locked, State::Rewardable},
        {true, true, nullptr, State::DisActive, State::Rewardable, State::Locked, State::Rewardable},
        {false, true, &purchasable, State::DisActive, State::MoneyUnlockable, State::MoneyUnlockable, State::Locked},
        {false, false, &purchasable, State::DisActive, State::Locked, State::Locked, State::Locked},
    };
    window_->Initialize(Items(), "Sword", {"Sword", "Axe"}, {"Bow", "Hammer"}, nullptr, true, true, &purchasable, 3);
    for (const auto& c : cases) {
        // The same buttons pass through all the rows, so each call has to work out the states
        // anew. Bow, for one, goes from Rewardable back to MoneyUnlockable between the third and
        // fourth rows.
        window_->UpdateButtonsState("Sword", {"Sword", "Axe"}, {"Bow", "Hammer"}, c.reward, c.money, c.purchasable);
        EXPECT_TRUE(ButtonOf("Sword")->IsState(State::Active));
        EXPECT_TRUE(ButtonOf("Axe")->IsState(c.axe));
        EXPECT_TRUE(ButtonOf("Bow")->IsState(c.bow)) << c.reward << c.money;
        EXPECT_TRUE(ButtonOf("Gun")->IsState(c.gun)) << c.reward << c.money;
        EXPECT_TRUE(ButtonOf("Hammer")->IsState(c.hammer)) << c.reward << c.money;
    }
    EXPECT_EQ("Sword", label_->GetText()) << "the equipped item names the window";
}

TEST_F(UIResourceSelectWindowTest, ButtonsAreBuiltInTheRecordsOrderUnderTheCarousel)
{
    window_->Initialize(Items(), "Axe", {"Axe"}, {}, nullptr, false, false, nullptr, 1);
    window_->SetData(Items(), "Axe", {"Axe"}, {}, false, false, nullptr, 1);
    // Buttons() lists whatever still hangs under the content, so the frame is ended first to let
    // the buttons of the first build go. Otherwise their ids could show up beside the new ones.
    engine::Lifecycle::EndOfFrame();
    std::vector<std::string> ids;
    for (UISelectResourceItemButton* button : Buttons()) {
        ids.push_back(button->Id());
    }
    EXPECT_EQ((IdList{"Sword", "Axe", "Bow", "Gun", "Hammer"}), ids) << "a second build replaces the first";
    EXPECT_EQ("300", Part(ButtonOf("Bow"), "Price")->GetComponent<engine::Text>()->GetText());
    EXPECT_EQ("Lv.7", Part(ButtonOf("Bow"), "Level")->GetComponent<engine::Text>()->GetText());
    // Setting the data twice must not add a second close button.
    EXPECT_EQ(1, root_->GetTransform()->Find("CloseRoot")->ChildCount());
}

TEST_F(UIResourceSelectWindowTest, EachStateShowsItsParts)
{
    window_->Initialize(Items(), "Sword", {}, {}, nullptr, false, false, nullptr, 1);
    // Sword has no unlock level and shows the lock in the three states that are not unlocked. Bow
    // has level 7 and shows that in place of the lock, except in MoneyUnlockable, where the price
    // takes over. Locked is the one state that cannot be clicked, and the icon is dimmed to 0.3
    // wherever the item is not yet unlocked.
    const struct {
        const char* id;
        State state;
        bool activeBg, lock, clickable, adMark, price, level;
        float iconAlpha;
    } cases[] = {
        {"Sword", State::Active, true, false, true, false, false, false, 1.0f},
        {"Sword", State::DisActive, false, false, true, false, false, false, 1.0f},
        {"Sword", State::Locked, false, true, false, false, false, false, 0.3f},
        {"Sword", State::Rewardable, false, true, true, true, false, false, 0.3f},
        {"Sword", State::MoneyUnlockable, false, true, true, false, true, false, 0.3f},
        {"Bow", State::Locked, false, false, false, false, false, true, 0.3f},
        {"Bow", State::Rewardable, false, false, true, true, false, true, 0.3f},
        {"Bow", State::MoneyUnlockable, false, false, true, false, true, false, 0.3f},
    };
    for (const auto& c : cases) {
        UISelectResourceItemButton* button = ButtonOf(c.id);
        // Sets the state directly, past the ownership rules. One button takes several states in
        // turn, so each state must also switch off what the last one left on, such as Sword's ad
        // mark on the way from Rewardable to MoneyUnlockable.
        button->SetState(c.state);
        const std::string where = std::string(c.id) + " in state " + std::to_string(static_cast<int>(c.state));
        EXPECT_EQ(c.activeBg ? activeSprite_.get() : disactiveSprite_.get(),
                  button->GetGameObject()->GetComponent<engine::ui::Image>()->GetSprite())
            << where;
        EXPECT_EQ(c.lock, Part(button, "Lock")->ActiveSelf()) << where;
        EXPECT_EQ(c.clickable, button->Button()->Enabled()) << where;
        EXPECT_EQ(c.adMark, Part(button, "AdMark")->ActiveSelf()) << where;
        EXPECT_EQ(c.price, Part(button, "Price")->ActiveSelf()) << where;
        EXPECT_EQ(c.level, Part(button, "Level")->ActiveSelf()) << where;
        EXPECT_FLOAT_EQ(c.iconAlpha, Part(button, "Icon")->GetComponent<engine::ui::Image>()->color.a) << where;
    }
}

TEST_F(UIResourceSelectWindowTest, OnlyClicksTheStateAllowsAreReportedAndTheFirstButtonWins)
{
    const IdList purchasable{"Gun"};
    window_->Initialize(Items(), "Sword", {"Axe"}, {"Bow"}, nullptr, true, true, &purchasable, 1);
    window_->Show();
    // Hammer is Locked, so its click is dropped. Bow is Rewardable and counts only once a reward
    // is ready. Gun is reported although the money passed is 0 and its price 400, so checking the
    // balance is left to the caller. With Gun and Axe both clicked, Axe wins because it comes
    // earlier in the carousel, not because of the click order.
    const struct {
        std::vector<const char*> clicked;
        bool rewardedReady;
        const char* reported;
    } cases[] = {
        {{"Hammer"}, true, nullptr},
        {{"Bow"}, false, nullptr},
        {{"Bow"}, true, "Bow"},
        {{"Gun"}, false, "Gun"},
        {{"Gun", "Axe"}, false, "Axe"},
        {{"Sword"}, false, "Sword"},
        {{}, true, nullptr},
    };
    for (const auto& c : cases) {
        // Readiness reaches the buttons a frame before the click is judged.
        window_->ManualUpdate(c.rewardedReady, 0);
        for (const char* id : c.clicked) {
            Click(ButtonOf(id));
        }
        // Judges the clicks raised since the last step. The last row has none, and its report has
        // to be empty.
        window_->ManualUpdate(c.rewardedReady, 0);
        EXPECT_EQ(c.reported != nullptr, window_->IsClickedSelectButton());
        EXPECT_EQ(c.reported ? ButtonOf(c.reported) : nullptr, window_->ClickedButton());
    }
    Click(ButtonOf("Axe"));
    window_->ManualUpdate(true, 0);
    window_->ResetStates();
    EXPECT_FALSE(window_->IsClickedSelectButton()) << "a reset forgets the report";
    // The reset has to reach the button's own flag too, or the next step could report the old
    // click again.
    EXPECT_FALSE(ButtonOf("Axe")->IsClicked());
}

TEST_F(UIResourceSelectWindowTest, PriceTurnsRedBelowTheCostAndTheAdMarkWaitsWithASpinner)
{
    const IdList purchasable{"Gun"};
    window_->Initialize(Items(), "Sword", {}, {"Bow"}, nullptr, true, true, &purchasable, 1);
    engine::Text* price = Part(ButtonOf("Gun"), "Price")->GetComponent<engine::Text>();
    GameObject* spinner = Part(ButtonOf("Bow"), "AdMark")->GetTransform()->Find("Spinner")->GetGameObject();
    const auto* adMark = Part(ButtonOf("Bow"), "AdMark")->GetComponent<engine::ui::Image>();

    // Gun costs 400, so 399 is one short and turns the price red, while exactly 400 below is
    // enough. The same call says that no reward is ready, which dims Bow's ad mark and shows its
    // spinner.
    window_->ManualUpdate(false, 399);
    EXPECT_EQ(engine::Color(1, 0, 0, 1), price->color);
    EXPECT_TRUE(spinner->ActiveSelf());
    EXPECT_FLOAT_EQ(0.3f, adMark->color.a);

    // Both changes have to be undone by a single step once the money and the reward are there.
    window_->ManualUpdate(true, 400);
    EXPECT_EQ(engine::Color(1, 1, 1, 1), price->color);
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_FLOAT_EQ(1.0f, adMark->color.a);
}

TEST_F(UIResourceSelectWindowTest, SelectingMovesActiveAndReselectingKeepsIt)
{
    window_->Initialize(Items(), "Sword", {"Sword", "Axe"}, {}, nullptr, false, false, nullptr, 1);
    // The first id becomes Active and the second, the one selected before, drops to DisActive.
    window_->SetSelected("Axe", "Sword");
    EXPECT_TRUE(ButtonOf("Axe")->IsState(State::Active));
    EXPECT_TRUE(ButtonOf("Sword")->IsState(State::DisActive));
    EXPECT_EQ("Axe", label_->GetText());
    // With the same id in both places the selection has to win over the release, or picking the
    // current item again would leave nothing selected.
    window_->SetSelected("Axe", "Axe");
    EXPECT_TRUE(ButtonOf("Axe")->IsState(State::Active));
    // The old id is released even when the new one matches no button, so afterwards no button is
    // Active.
    window_->SetSelected("Unknown", "Axe");
    EXPECT_TRUE(ButtonOf("Axe")->IsState(State::DisActive)) << "an unknown id changes nothing else";
}

TEST_F(UIResourceSelectWindowTest, ButtonViewsHideTheirImagesOnly)
{
    window_->Initialize(Items(), "Sword", {}, {}, nullptr, false, false, nullptr, 1);
    // Hiding turns off the image components and leaves the objects active, so what each state has
    // switched on or off is kept for when the view returns.
    window_->HideButtonView();
    UISelectResourceItemButton* bow = ButtonOf("Bow");
    EXPECT_FALSE(Part(bow, "Icon")->GetComponent<engine::ui::Image>()->Enabled());
    EXPECT_FALSE(bow->GetGameObject()->GetComponent<engine::ui::Image>()->Enabled());
    EXPECT_TRUE(Part(bow, "Icon")->ActiveSelf());
    window_->ShowButtonView();
    // Bow shows its level, so its lock object is inactive, yet the image on it must be enabled
    // again. Enabled() tells about the component, not about its object.
    EXPECT_TRUE(Part(bow, "Lock")->GetComponent<engine::ui::Image>()->Enabled());
}

TEST_F(UIResourceSelectWindowTest, ShowAndHideSwitchRootAndBackdropAndTheCloseButtonReports)
{
    window_->Initialize(Items(), "Sword", {}, {}, nullptr, false, false, nullptr, 1);
    window_->Hide();
    EXPECT_FALSE(root_->ActiveSelf());
    EXPECT_FALSE(background_->GetGameObject()->ActiveSelf());
    window_->Show();
    EXPECT_TRUE(root_->ActiveSelf());
    EXPECT_TRUE(background_->GetGameObject()->ActiveSelf());

    // The close button is a copy made by the window, so it is fetched by its place under CloseRoot
    // and not by name.
    auto* close = root_->GetTransform()->Find("CloseRoot")->GetChild(0)->GetGameObject();
    close->GetComponent<engine::Button>()->onClick.Raise();
    window_->ManualUpdate(false, 0);
    EXPECT_TRUE(window_->IsClickedCloseButton());
    // A step without a new click ends the report, as it does for the item buttons.
    window_->ManualUpdate(false, 0);
    EXPECT_FALSE(window_->IsClickedCloseButton());
}

TEST_F(UIResourceSelectWindowTest, AMissingButtonTemplateBuildsNoButtons)
{
    // The template is removed before Initialize, the call that builds the buttons.
    FieldList(*window_).Get<std::shared_ptr<UISelectResourceItemButton>>("_selectButtonPrefab") = nullptr;
    window_->Initialize(Items(), "Sword", {}, {}, nullptr, false, false, nullptr, 1);
    // Stepping a window that has no buttons has to work and report nothing.
    window_->ManualUpdate(true, 0);
    EXPECT_EQ(0, content_->GetTransform()->ChildCount());
    EXPECT_FALSE(window_->IsClickedSelectButton());
}

} // namespace

namespace {

// Turns a load that gave nothing into "none", so that it can be compared like a name.
std::string RootName(const std::shared_ptr<engine::Template>& loaded) { return loaded ? loaded->Root().Name() : "none"; }

TEST(UISelectWindowTemplates, LoadByNameFallsBackToTheDefaultAndRefusesARootWithoutItsClass)
{
    TemporaryAssetsRoot root(std::filesystem::path(PENMARROW_TESTS_DIR) / "game/progression/fixtures");
    // Stands before the first load, as the refusals are counted from the errors it gathers. They
    // add up over the test, hence the counts 0, 1 and 2.
    engine::test::LogCapture log;
    // With false the name is a version and gets the window's prefix; with true it is taken as the
    // file name unchanged.
    EXPECT_EQ("UI/WeaponSelectWindows/WeaponSelectWindow_v65", UIWeaponSelectWindow::ResolveResourcesPath("v65", false));
    EXPECT_EQ("UI/CharacterSkinSelectWindows/v83", Game::UICharacterSkinSelectWindow::ResolveResourcesPath("v83", true));
    // Picks out the errors about a root without its class, so that other messages, such as one for
    // a file not found, do not disturb the count.
    const auto refusals = [&log] {
        std::vector<std::string> found;
        for (const std::string& error : log.errors) {
            if (error.find("root has no") != std::string::npos) {
                found.push_back(error);
            }
        }
        return found;
    };
    // No asset has this name, so the default is loaded instead. That is not a refusal, and the
    // list stays empty.
    EXPECT_EQ("WeaponSelectWindow_v65", RootName(UIWeaponSelectWindow::LoadPrefab("Missing", true)));
    EXPECT_TRUE(refusals().empty());
    // This asset exists, but its root lacks the window class. It is refused with its path in the
    // error, and the default takes its place.
    EXPECT_EQ("WeaponSelectWindow_v65", RootName(UIWeaponSelectWindow::LoadPrefab("Plain", true)));
    // An assertion that stops the test, because the next line reads the first entry and would run
    // past an empty list.
    ASSERT_EQ(1u, refusals().size());
    EXPECT_NE(std::string::npos, refusals()[0].find("UI/WeaponSelectWindows/Plain")) << refusals()[0];
    // Here the default lacks the class as well, so there is nothing left to fall back on and the
    // load gives null.
    EXPECT_EQ("none", RootName(Game::UICharacterSkinSelectWindow::LoadPrefab("Missing", true)));
    EXPECT_EQ(2u, refusals().size()) << "a default without its class is refused too";
}

} // namespace
