/*
 * Drives the skin selection manager frame by frame and checks which skins get a button, and that
 * buying a skin and watching an advertisement for one both end in ownership and an announcement.
 * SetUp builds a catalogue, a price table and the manager, then opens the window, so a test begins
 * with its buttons in place. Control then goes through Step, which runs a frame, raises a click
 * and updates the UI manager before the skin manager. Results are read from the shared save record
 * and from the windows' own fields.
 */
#include "game/progression/CharacterSkinSelectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RewardOfferRig.h"
#include "engine/core/FieldList.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/PlayerController.h"
#include "game/progression/UICharacterSkinSelectWindow.h"
#include "game/progression/UISelectResourceItemButton.h"
#include "game/progression/UIUnlockCharacterSkinWindow.h"
#include "game/progression/UnlockResourceScriptableObject.h"

using engine::FieldList;
using engine::Ref;
using Game::CharacterSkinSet;
using Game::UISelectResourceItemButton;

namespace {

std::shared_ptr<engine::Sprite> Thumbnail() { return std::make_shared<engine::Sprite>(); }

// The skin window of the default template over a catalogue of Yellow, Red and Blue, sold by
// an economy table that also lists Ghost, a skin the catalogue does not know; Red costs 150,
// Blue is given for an advertisement.
class CharacterSkinSelectManagerTest : public UIManagerTesting::RewardOfferTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the steps below already use the rig it provides.
        RewardOfferTest::SetUp();
        auto catalogue = std::make_shared<Game::CharacterSkinScriptableObject>();
        auto& sets = FieldList(*catalogue).Get<std::vector<CharacterSkinSet>>("_characterSkinSetList");
        for (const char* id : {"Yellow", "Red", "Blue"}) {
            CharacterSkinSet set;
            set.Id = id;
            // The fixture keeps a handle to the same sprite, so ExpectAnnounced can compare by
            // address. The order of the ids makes index 1 Red and index 2 Blue.
            set.UnlockThumbnail = thumbnails_.emplace_back(Thumbnail());
            sets.push_back(set);
        }
        auto unlocks = std::make_shared<Game::UnlockResourceScriptableObject>();
        unlocks->_unlockCharacterSkinByMoneyEnabled = true;
        unlocks->_appearanceSettingsList = {{"Red", 150}, {"Ghost", 50}, {"Blue", 300}};
        player_ = engine::GameObject::Create("Player")->AddComponent<Game::PlayerController>();
        manager_ = engine::GameObject::Create("Skins")->AddComponent<Game::CharacterSkinSelectManager>();
        manager_->Initialize(rig_->manager, nullptr, catalogue, unlocks, "Yellow", {"Yellow"}, {"Blue"}, true, true,
                             &purchasable_, 0);
        engine::StartRoutine(*manager_, manager_->CoOpenSelectWindow(nullptr, "Yellow", {"Yellow"}, {"Blue"}, true,
                                                                     true, &purchasable_));
        // One step lets the opening routine make its buttons before a test looks for them.
        Step();
    }

    // Walks the carousel's children and returns the first button with this id, or null when there
    // is none, which the check for Ghost relies on.
    UISelectResourceItemButton* ButtonOf(const std::string& id) const
    {
        engine::Transform* content = rig_->manager->CharacterSkinSelectWindow()->CarouselContent()->GetTransform();
        for (int i = 0; i < content->ChildCount(); ++i) {
            auto* button = content->GetChild(i)->GetGameObject()->GetComponent<UISelectResourceItemButton>();
            if (button->Id() == id) {
                return button;
            }
        }
        return nullptr;
    }

    // The click is raised after the frame and before both updates, so the managers can act on it
    // within the same step. A clicked id must have a button, since the result of ButtonOf is used
    // directly.
    void Step(const std::string& clicked = {})
    {
        RunFrame();
        if (!clicked.empty()) {
            ButtonOf(clicked)->Button()->onClick.Raise();
        }
        rig_->manager->ManualUpdate(hub_->RewardedReady());
        manager_->ManualUpdate(*player_, true, hub_->RewardedReady(), record_.Money);
    }

    bool Owns(const std::string& id) const
    {
        const auto& owned = record_.OwnedSkinDataList;
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }

    // The unlock-skin window shows the skin's thumbnail at once over a darkened backdrop.
    void ExpectAnnounced(const std::shared_ptr<engine::Sprite>& thumbnail) const
    {
        Game::UIUnlockCharacterSkinWindow* window = rig_->manager->UnlockCharacterSkinWindow();
        // A fatal assertion leaves just this helper; the calling test carries on after it.
        ASSERT_TRUE(window->IsOpening());
        FieldList fields(*window);
        EXPECT_EQ(thumbnail.get(), fields.Get<Ref<engine::ui::Image>>("_iconImage")->GetSprite());
        EXPECT_EQ(engine::Color(0, 0, 0, 0.6f), fields.Get<Ref<engine::RawImage>>("_backgroundImage")->color);
        EXPECT_EQ(1.0f, window->GetTransform()->Find("Root")->GetGameObject()->GetComponent<engine::CanvasGroup>()->Alpha())
            << "no fade";
    }

    // Initialised with the fixture, so the address SetUp hands to the manager stays valid for the
    // whole test.
    const std::vector<std::string> purchasable_{"Red"};
    std::vector<std::shared_ptr<engine::Sprite>> thumbnails_;
    Game::PlayerController* player_ = nullptr;
    Game::CharacterSkinSelectManager* manager_ = nullptr;
};

TEST_F(CharacterSkinSelectManagerTest, OnlySkinsTheCatalogueKnowsGetAButton)
{
    // The count catches a surplus or duplicate button, which looking up the known ids would miss.
    EXPECT_EQ(3, rig_->manager->CharacterSkinSelectWindow()->CarouselContent()->GetTransform()->ChildCount());
    for (const char* id : {"Yellow", "Red", "Blue"}) {
        EXPECT_NE(nullptr, ButtonOf(id)) << id;
    }
    EXPECT_EQ(nullptr, ButtonOf("Ghost"));
}

TEST_F(CharacterSkinSelectManagerTest, ABoughtSkinIsOwnedAndAnnouncedUntilItsWindowIsClosed)
{
    // Exactly the price of Red, so the purchase must leave 150 - 150 = 0.
    record_.Money = 150;
    Step("Red");
    EXPECT_EQ(0, record_.Money);
    EXPECT_TRUE(Owns("Red"));
    EXPECT_EQ("Yellow", record_.CurrentSkinId) << "buying does not put it on";
    ExpectAnnounced(thumbnails_[1]);
    Game::UIUnlockCharacterSkinWindow* window = rig_->manager->UnlockCharacterSkinWindow();
    auto* close = FieldList(*window).Get<std::vector<Ref<Utilities::UIButtonBase>>>("_closeButtonBases").front().Get();
    RunFrame();
    close->Button()->onClick.Raise();
    rig_->manager->ManualUpdate(false);
    Step();
    EXPECT_FALSE(window->IsOpening());
}

TEST_F(CharacterSkinSelectManagerTest, ASkinWatchedForIsOwnedAndAnnouncedLikeABoughtOne)
{
    hub_->LoadRewarded(false);
    // Loading may take several frames, so the wait is bounded at 40 steps, and the assertion after
    // it ends the test if no advertisement is ready.
    for (int i = 0; i < 40 && !hub_->RewardedReady(); ++i) {
        Step();
    }
    ASSERT_TRUE(hub_->RewardedReady());
    Step("Blue");
    for (int i = 0; i < 40 && !Owns("Blue"); ++i) {
        Step();
    }
    EXPECT_TRUE(Owns("Blue"));
    // The price table lists Blue at 300, yet the advertisement pays for it and the balance stays
    // at zero.
    EXPECT_EQ(0, record_.Money);
    ExpectAnnounced(thumbnails_[2]);
}

} // namespace
