/*
 * Exercises the shared logic of an item selection window: equipping, buying, unlocking by
 * advertisement and asking to close. A scripted subclass supplies the item-specific hooks and
 * keeps the equipped id in a field, while the base class decides which hook a click leads to. The
 * fixture opens the template's weapon window over four items, and Step then raises clicks, updates
 * the UI manager and last the select manager. Results are read from the record, from the button
 * states and from the hub's advertisement status. The final test puts the real weapon manager on
 * the same window.
 */
#include "game/progression/ResourceSelectManagerBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RewardOfferRig.h"
#include "engine/core/FieldList.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/WeaponData.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/NeedsUnlockWeaponInfoList.h"
#include "game/progression/UISelectResourceItemButton.h"
#include "game/progression/UIWeaponSelectWindow.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/progression/WeaponSelectManager.h"

using engine::FieldList;
using Game::SaveDataModel;
using Game::UISelectResourceItemButton;
using State = UISelectResourceItemButton::State;

namespace {

// A manager whose equipped item is its own field, so no fighter is needed; the rest is the
// base's.
class ScriptedSelectManager : public Game::ResourceSelectManagerBase {
public:
    // Compares the base's selected id with the scripted one, so the player argument can be
    // ignored.
    bool IsSameCurrentItemId(const Game::PlayerController& /*player*/) const override
    {
        return _currentSelectedItemId == equipped;
    }
    // Writes the record and the scripted field together; if they differed, the base would take the
    // wrong item for the equipped one.
    void OnUpdateCurrentUserItem(SaveDataModel& record, Game::PlayerController& /*player*/,
                                 const std::string& id) override
    {
        record.CurrentWeaponId = id;
        equipped = id;
    }
    // Adds the item to the owned list and leaves CurrentWeaponId alone, so unlocking does not
    // equip.
    void OnGetRewardedItem(Vornik::HyperCasual::SystemService& /*hub*/, SaveDataModel& record,
                           const std::string& id) override
    {
        record.AddUnlockedWeapon(id);
    }
    // A bought item ends up owned in the same way as a rewarded one. The hook does not touch the
    // money, so the deduction a test sees comes from the base.
    void OnGetMoneyUnlockedItem(Vornik::HyperCasual::SystemService& hub, SaveDataModel& record,
                                const std::string& id) override
    {
        OnGetRewardedItem(hub, record, id);
    }
    // The 200 has to agree with the figure given for Axe in the fixture's item list.
    std::int32_t GetItemMoneyCost(const std::string& id) const override { return id == "Axe" ? 200 : 0; }

    // Matches the id SetUp passes as the current item, so Sword counts as equipped from the start.
    std::string equipped = "Sword";
};

// The weapon window of the default template over Sword and Gun (owned), Axe (for 200) and Bow
// (for an advertisement).
class ResourceSelectManagerBaseTest : public UIManagerTesting::RewardOfferTest {
protected:
    void SetUp() override
    {
        RewardOfferTest::SetUp();
        player_ = engine::GameObject::Create("Player")->AddComponent<Game::PlayerController>();
        manager_ = engine::GameObject::Create("Weapons")->AddComponent<ScriptedSelectManager>();
        window_ = rig_->manager->WeaponSelectWindow();
        ASSERT_NE(nullptr, window_);
        // Lets a click on the item already equipped ask for the window to close; the reclick test
        // depends on it.
        FieldList(*window_).Get<bool>("_needsCloseWhenClickedCurrentItemEnabled") = true;
        // Order matters here: Axe stands before Gun, and the two-click test relies on that.
        const std::vector<Game::SelectResourceItemViewInfo> items{{"Sword", "Sword", nullptr, {1, 1}, {0, 0}, 0},
                                                                  {"Axe", "Axe", nullptr, {1, 1}, {0, 0}, 200},
                                                                  {"Gun", "Gun", nullptr, {1, 1}, {0, 0}, 0},
                                                                  {"Bow", "Bow", nullptr, {1, 1}, {0, 0}, 0}};
        // IdList is declared further down in the class; a member function's body may use it
        // because it is compiled with the whole class in view.
        const IdList purchasable{"Axe"};
        manager_->Initialize(rig_->manager, window_, rig_->manager->UnlockWeaponWindow(), nullptr, items, "Sword",
                             {"Sword", "Gun"}, {"Bow"}, true, true, &purchasable, 10);
        // The window opens through a routine, so one Step is run before the opening is asserted.
        // The lists repeat those given to Initialize: Sword and Gun owned, Bow for an
        // advertisement, Axe for money.
        engine::StartRoutine(*manager_, manager_->CoOpenSelectWindow(nullptr, "Sword", {"Sword", "Gun"}, {"Bow"},
                                                                     true, true, &purchasable));
        Step();
        ASSERT_TRUE(manager_->IsOpeningSelectWindow());
    }

    using IdList = std::vector<std::string>;

    // Searches the carousel's children, each of which must carry the button component because its
    // id is read unchecked. An id without a button gives null, so Step may be given only ids that
    // are in the window.
    UISelectResourceItemButton* ButtonOf(const std::string& id) const
    {
        engine::Transform* content = window_->CarouselContent()->GetTransform();
        for (int i = 0; i < content->ChildCount(); ++i) {
            auto* button = content->GetChild(i)->GetGameObject()->GetComponent<UISelectResourceItemButton>();
            if (button->Id() == id) {
                return button;
            }
        }
        return nullptr;
    }

    // One frame as Main steps it; the clicks land before the window reads them.
    void Step(const std::vector<std::string>& clicked = {})
    {
        RunFrame();
        for (const std::string& id : clicked) {
            ButtonOf(id)->Button()->onClick.Raise();
        }
        // The UI manager goes first so that the window has taken in the clicks when the select
        // manager asks for them.
        rig_->manager->ManualUpdate(hub_->RewardedReady());
        manager_->ManualUpdate(*player_, true, hub_->RewardedReady(), record_.Money);
    }

    // Looks at the record's unlocked list and not at a button's state, so the two can be checked
    // against each other.
    bool Owns(const std::string& id) const
    {
        const auto& owned = record_.UnlockedWeaponIds;
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }

    Game::PlayerController* player_ = nullptr;
    ScriptedSelectManager* manager_ = nullptr;
    Game::UIWeaponSelectWindow* window_ = nullptr;
};

TEST_F(ResourceSelectManagerBaseTest, EquipsAnOwnedItemAndAReclickOfTheEquippedOneCloses)
{
    // At this click Sword is still the equipped item, so Gun is equipped and no close is asked
    // for. The same click two frames later meets Gun as the equipped item and does ask for it.
    Step({"Gun"});
    EXPECT_EQ("Gun", record_.CurrentWeaponId);
    EXPECT_EQ("Gun", manager_->CurrentSelectedItemId());
    EXPECT_TRUE(ButtonOf("Gun")->IsState(State::Active));
    EXPECT_TRUE(ButtonOf("Sword")->IsState(State::DisActive));
    EXPECT_FALSE(manager_->NeedsCloseSelectWindow());
    Step();
    Step({"Gun"});
    EXPECT_TRUE(manager_->NeedsCloseSelectWindow());
}

TEST_F(ResourceSelectManagerBaseTest, BuyingAtTheExactCostLeavesNothingAndTwoClicksHandleOnlyTheFirst)
{
    // Exactly the cost of Axe: 200 - 200 = 0. Gun is clicked first, but Axe comes earlier in the
    // item list and is the one handled. It ends as DisActive, owned but not equipped, and Sword
    // stays the current weapon.
    record_.Money = 200;
    Step({"Gun", "Axe"});
    EXPECT_EQ(0, record_.Money);
    EXPECT_TRUE(Owns("Axe"));
    EXPECT_TRUE(ButtonOf("Axe")->IsState(State::DisActive));
    EXPECT_EQ("Sword", record_.CurrentWeaponId) << "the later button of the list is not handled";
    EXPECT_NE("Axe", record_.CurrentWeaponId) << "an unlock never equips";
}

TEST_F(ResourceSelectManagerBaseTest, ARefusedRewardChangesNothingButAsksForALoad)
{
    // The advertisement still loads and shows, but it ends without granting its reward.
    ads_->Settings(engine::AdKind::Rewarded).rewards = false;
    hub_->LoadRewarded(false);
    // A load takes one second, about four frames of 0.25 s; the limit of 40 frames stops a load
    // that never finishes from hanging the test.
    for (int i = 0; i < 40 && !hub_->RewardedReady(); ++i) {
        Step();
    }
    ASSERT_TRUE(hub_->RewardedReady());
    Step({"Bow"});
    bool readyAgain = false;
    // One second of display and one of loading fit well inside these 40 frames, which amount to
    // ten seconds.
    for (int i = 0; i < 40 && !readyAgain; ++i) {
        Step();
        readyAgain = hub_->RewardedReady();
    }
    EXPECT_TRUE(readyAgain) << "a new advertisement is loaded";
    EXPECT_FALSE(Owns("Bow"));
    EXPECT_TRUE(ButtonOf("Bow")->IsState(State::Rewardable));
    EXPECT_EQ("Sword", record_.CurrentWeaponId);
}

TEST_F(ResourceSelectManagerBaseTest, WithoutAnAdvertisementTheRewardWaitEndsAfterTenSeconds)
{
    // With no fill a requested advertisement never becomes ready, so the wait can end only by its
    // time limit.
    ads_->Settings(engine::AdKind::Rewarded).fill = false;
    // Started directly instead of through a click, because the handle is needed to see when the
    // routine ends.
    const engine::RoutineHandle reward = engine::StartRoutine(*manager_, manager_->CoGetItemByReward(ButtonOf("Bow")));
    int frames = 0;
    // The cap of 100 frames lies well above the expected 40 (40 * 0.25 s = 10 s), so a wait that
    // runs too long fails the check below instead of looping forever.
    while (reward.IsRunning() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(40, frames) << "ten seconds of quarter-second frames";
    EXPECT_FALSE(Owns("Bow"));
}

TEST_F(ResourceSelectManagerBaseTest, AnIdTheCatalogueDoesNotKnowGetsNoButton)
{
    auto weapons = std::make_shared<Game::WeaponDataScriptableObject>();
    // The catalogue knows Sword and Axe, while the unlock list names Axe and Ghost. Ghost has no
    // catalogue entry to take a label from, and it must be left out without disturbing the others.
    for (const char* id : {"Sword", "Axe"}) {
        Game::WeaponData weapon;
        weapon.Id = weapon.Label = id;
        FieldList(*weapons).Get<std::vector<Game::WeaponData>>("_weaponsTable").push_back(weapon);
    }
    auto unlocks = std::make_shared<Game::UnlockResourceScriptableObject>();
    Game::NeedsUnlockWeaponInfoList axe, ghost;
    axe.WeaponId = "Axe";
    ghost.WeaponId = "Ghost";
    unlocks->_needsUnlockWeaponInfoList = {axe, ghost};
    auto* weaponManager = engine::GameObject::Create("RealWeapons")->AddComponent<Game::WeaponSelectManager>();
    // No window is passed in, yet the checks read window_: the manager gets to it through the
    // rig's UI manager.
    weaponManager->Initialize(rig_->manager, nullptr, weapons, unlocks, "Sword", {"Sword"}, {}, true, nullptr, 0);
    Step();
    // The four items of SetUp have given way to two: Sword, which is owned, and Axe.
    EXPECT_EQ(2, window_->CarouselContent()->GetTransform()->ChildCount());
    EXPECT_NE(nullptr, ButtonOf("Axe"));
    EXPECT_EQ(nullptr, ButtonOf("Ghost"));
}

} // namespace
