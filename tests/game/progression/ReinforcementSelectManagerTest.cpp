/*
 * Drives the upgrade shop frame by frame and checks what a purchase does to the player record, the
 * button texts, the money display and the saved data. A click is raised on a button's toolkit
 * event, and the shop picks it up in its next ManualUpdate, which returns the bought id or
 * nullopt. The first fixture builds the window and its buttons by hand and gives the shop no UI
 * manager. The second takes the window from the rig's UI manager and updates that manager before
 * the shop. Both read the outcome from record_, which the service registry was given by address.
 */
#include "game/progression/ReinforcementSelectManager.h"

#include <gtest/gtest.h>

#include "RewardOfferRig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/ReinforcementData.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/progression/UIMoneyDisplay.h"
#include "game/progression/UIReinforcementButton.h"
#include "game/progression/UIReinforcementSelectWindow.h"
#include "game/utilities/LogCapture.h"
#include "game/utilities/ServiceLocator.h"

using engine::FieldList;
using engine::Ref;
using Game::ReinforcementSelectManager;
using Game::UIReinforcementButton;

namespace {

// Sets just the id and the label; the other columns keep their defaults. The label is derived from
// the id, so "Power" gives the "Power up" that the first test expects on the button.
Game::ReinforcementData Row(const char* id)
{
    Game::ReinforcementData row;
    row.Id = id;
    row.Label = std::string(id) + " up";
    return row;
}

// Reaches a text the button holds in a serialized field, looked up by name; the name and the Ref
// type must both match the field.
engine::Text* TextOf(UIReinforcementButton* button, const char* field)
{
    return FieldList(*button).Get<Ref<engine::Text>>(field).Get();
}

// The shop over a window of Power, Life and a row of no kind, with the record in the registry.
class ReinforcementSelectManagerTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Enough for one purchase at 100 but not for a second: 50 is left and the next price is
        // 102.
        record_.Money = 150;
        auto* locator = engine::GameObject::Create("Locator")->AddComponent<Utilities::ServiceLocator>();
        locator->Clear();
        locator->Register<Game::SaveDataModel>(&record_);
        table_ = std::make_shared<Game::ReinforcementDataScriptableObject>();
        // Speed has a row and a button but no level in the record, so it reaches the purchase code
        // and is turned down there.
        table_->_reinforcementsData = {Row("Power"), Row("Life"), Row("Speed")};

        engine::Canvas* canvas = AddCanvas("Canvas");
        engine::GameObject* object = engine::GameObject::CreateUI("Upgrades", canvas->GetTransform());
        auto* window = object->AddComponent<Game::UIReinforcementSelectWindow>();
        std::vector<Ref<UIReinforcementButton>> buttons;
        for (const char* id : {"Power", "Life", "Speed"}) {
            buttons.emplace_back(AddButton(id, object));
        }
        // The order of this list decides which of several clicks in one frame is handled, so it
        // follows the order in which the buttons were made.
        FieldList(*window).Get<std::vector<Ref<UIReinforcementButton>>>("_reinforcementButtons") = buttons;
        manager_ = engine::GameObject::Create("Shop")->AddComponent<ReinforcementSelectManager>();
        // The null first argument is the UI manager; purchases in this fixture are therefore
        // checked without a money display.
        manager_->Initialize(nullptr, table_, window, nullptr);
    }
    void TearDown() override
    {
        // The registry was given the address of record_, a member of this fixture, so the entry is
        // dropped while the fixture still exists.
        Utilities::ServiceLocator::Instance()->Clear();
        UiTest::TearDown();
    }

    UIReinforcementButton* AddButton(const char* id, engine::GameObject* parent)
    {
        engine::GameObject* object = engine::GameObject::CreateUI(id, parent->GetTransform());
        auto* toolkit = object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<UIReinforcementButton>();
        FieldList fields(*button);
        fields.Get<Ref<engine::Button>>("_button") = toolkit;
        // The id ties the button to the table row of the same id; the object's name plays no part
        // in the tests' lookups.
        fields.Get<std::string>("_id") = id;
        // Each child object is named after the field it fills, so one string serves for both.
        for (const char* text : {"_priceText", "_labelText", "_levelText"}) {
            fields.Get<Ref<engine::Text>>(text) =
                engine::GameObject::CreateUI(text, object->GetTransform())->AddComponent<engine::Text>();
        }
        // Keeps creation order, so index 0 is Power, 1 is Life and 2 is Speed; Frame takes these
        // indices.
        buttons_.push_back(button);
        return button;
    }

    // Runs one frame and returns the id bought in it, or nullopt. Clicks are raised after the
    // frame starts and before the shop's update, so that same update handles them. The money
    // passed in is the amount before the purchase, which is why tests run one more Frame before
    // they read the new price and its colour.
    std::optional<std::string> Frame(std::initializer_list<int> clicked = {})
    {
        RunFrame(++frame_);
        for (int index : clicked) {
            buttons_[static_cast<std::size_t>(index)]->Button()->onClick.Raise();
        }
        return manager_->ManualUpdate(false, record_.Money);
    }

    Game::SaveDataModel record_;
    std::shared_ptr<Game::ReinforcementDataScriptableObject> table_;
    ReinforcementSelectManager* manager_ = nullptr;
    std::vector<UIReinforcementButton*> buttons_;
    int frame_ = 0;
};

TEST_F(ReinforcementSelectManagerTest, ABuyRaisesTheLevelAndThePriceAndASecondOneWithTooLittleMoneyIsRefused)
{
    // Follows 150 through two tries. The first costs 100, leaves 50 and takes PowerLevel from 0 to
    // 1. The label shows the level plus one, so Lv.1 becomes Lv.2. The price is then 102, and with
    // 50 in hand it turns from white to red.
    UIReinforcementButton* power = buttons_[0];
    Frame();
    EXPECT_EQ("Lv.1", TextOf(power, "_levelText")->GetText());
    EXPECT_EQ("100", TextOf(power, "_priceText")->GetText());
    EXPECT_EQ("Power up", TextOf(power, "_labelText")->GetText());
    EXPECT_EQ(engine::Color(1, 1, 1, 1), TextOf(power, "_priceText")->color);

    std::vector<std::string> bought;
    // The handler holds bought by reference, so no purchase may follow once this test body has
    // returned.
    manager_->OnPurchasedReinforcement.Subscribe([&bought](std::string id) { bought.push_back(id); });
    EXPECT_EQ(std::optional<std::string>("Power"), Frame({0}));
    EXPECT_EQ(50, record_.Money);
    EXPECT_EQ(1, record_.PowerLevel);
    Frame();
    EXPECT_EQ("Lv.2", TextOf(power, "_levelText")->GetText());
    EXPECT_EQ("102", TextOf(power, "_priceText")->GetText());
    EXPECT_EQ(engine::Color(1, 0, 0, 1), TextOf(power, "_priceText")->color);

    // 50 is less than 102, so the click changes neither money nor level, and the event below still
    // holds one entry.
    EXPECT_EQ(std::nullopt, Frame({0}));
    EXPECT_EQ(50, record_.Money);
    EXPECT_EQ(1, record_.PowerLevel);
    EXPECT_EQ(std::vector<std::string>{"Power"}, bought);
}

TEST_F(ReinforcementSelectManagerTest, TwoClicksInOneFrameBuyOnlyTheFirstInListOrder)
{
    // 1000 would pay for both, so Life is not passed over for lack of money. The clicks are raised
    // Life first, yet Power is bought because it stands first in the window's list: 1000 - 100 =
    // 900.
    record_.Money = 1000;
    EXPECT_EQ(std::optional<std::string>("Power"), Frame({1, 0}));
    EXPECT_EQ(1, record_.PowerLevel);
    EXPECT_EQ(0, record_.LifeLevel);
    EXPECT_EQ(900, record_.Money);
}

TEST_F(ReinforcementSelectManagerTest, ExactlyThePriceBuysAndLeavesNothing)
{
    // Pins the boundary: money equal to the price is enough, so 100 - 100 leaves 0.
    record_.Money = 100;
    EXPECT_EQ(std::optional<std::string>("Life"), Frame({1}));
    EXPECT_EQ(0, record_.Money);
    EXPECT_EQ(1, record_.LifeLevel);
}

TEST_F(ReinforcementSelectManagerTest, ARowOfNoKindOrAnUnknownIdSpendsNothing)
{
    // Has to exist before the calls whose messages it collects.
    LogCapture log;
    // Two different refusals. Speed is found in the table but matches no level the shop can raise;
    // Armour is not in the table at all. Each logs its own message, in call order, and leaves the
    // record as it was.
    EXPECT_EQ(std::nullopt, Frame({2}));
    EXPECT_FALSE(manager_->TryProcessReinforcementPurchase("Armour"));
    EXPECT_EQ(150, record_.Money);
    EXPECT_EQ(0, record_.PowerLevel);
    EXPECT_EQ(0, record_.LifeLevel);
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ("[ReinforcementSelectManager.ProcessReinforcementPurchase] 不明な強化ID: Speed", log.messages[0].text);
    EXPECT_EQ("[ReinforcementSelectManager.ProcessReinforcementPurchase] 無効な強化ID: Armour", log.messages[1].text);
}

// The shop over the default upgrade template and the shipped table, with the manager's money
// display and the hub's saved record.
class ReinforcementShopOnTemplateTest : public UIManagerTesting::RewardOfferTest {
protected:
    void SetUp() override
    {
        // Comes first because it builds rig_ and registers record_, which the lines below use.
        RewardOfferTest::SetUp();
        record_.Money = 150;
        window_ = rig_->manager->ReinforcementSelectWindow();
        // A fatal failure here leaves SetUp early with shop_ still null; GoogleTest then skips the
        // test body.
        ASSERT_NE(nullptr, window_);
        shop_ = engine::GameObject::Create("Shop")->AddComponent<ReinforcementSelectManager>();
        shop_->Initialize(rig_->manager,
                          engine::Resources::Load<Game::ReinforcementDataScriptableObject>("Tables/ReinforcementData"),
                          window_, nullptr);
        // Starts the display at the same 150 as the record, so the later 50 can only come from the
        // purchase.
        rig_->manager->SetMoneyDisplay(record_.Money);
    }

    // Finds a button by id rather than by position, since the template decides the order. Empty
    // references in the list are skipped, and an unknown id gives null, which the caller has to
    // check.
    UIReinforcementButton* ButtonOf(const std::string& id) const
    {
        for (const auto& button : window_->GetReinforcementButtons()) {
            if (button && button->Id() == id) {
                return button.Get();
            }
        }
        return nullptr;
    }

    // The UI manager is updated before the shop, so a purchase falls after the display's own
    // update of that frame. What a test reads right after Step is therefore what the shop itself
    // set.
    std::optional<std::string> Step(UIReinforcementButton* clicked = nullptr)
    {
        RunFrame();
        if (clicked != nullptr) {
            clicked->Button()->onClick.Raise();
        }
        rig_->manager->ManualUpdate(false);
        return shop_->ManualUpdate(false, record_.Money);
    }

    Game::UIReinforcementSelectWindow* window_ = nullptr;
    ReinforcementSelectManager* shop_ = nullptr;
};

TEST_F(ReinforcementShopOnTemplateTest, ABuyIsShownAtOnceRepricedAndSaved)
{
    UIReinforcementButton* power = ButtonOf("Power");
    ASSERT_NE(nullptr, power);
    Step();
    EXPECT_EQ("Lv.1", TextOf(power, "_levelText")->GetText());
    EXPECT_EQ("100", TextOf(power, "_priceText")->GetText());
    EXPECT_EQ(engine::Color(1, 1, 1, 1), TextOf(power, "_priceText")->color);

    EXPECT_EQ(std::optional<std::string>("Power"), Step(power));
    Game::UIMoneyDisplay* display = rig_->manager->UIToolContainer()->MoneyDisplay();
    // Read in the same frame as the purchase: 150 - 100 is already shown in full and no count is
    // running.
    EXPECT_EQ(50, display->DisplayMoney()) << "set, not counted down";
    EXPECT_FALSE(display->IsCountingUp());
    EXPECT_EQ("50", FieldList(*display).Get<Ref<engine::Text>>("_moneyText")->GetText());

    // The button's level, price and colour are read one update after the purchase, as in the
    // hand-built fixture.
    Step();
    EXPECT_EQ("Lv.2", TextOf(power, "_levelText")->GetText());
    EXPECT_EQ("102", TextOf(power, "_priceText")->GetText());
    EXPECT_EQ(engine::Color(1, 0, 0, 1), TextOf(power, "_priceText")->color);

    // Loads the record through the hub instead of looking at record_, which shows that the
    // purchase itself wrote the data; the test makes no save call.
    const auto saved = hub_->LoadUserData<Game::SaveDataModel>();
    EXPECT_EQ(50, saved.Money);
    EXPECT_EQ(1, saved.PowerLevel);
    EXPECT_EQ(0, saved.LifeLevel);
}

} // namespace
