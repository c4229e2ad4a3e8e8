/*
 * Moves the debug menu's money slider and checks what reaches the player record, the value text
 * and the data saved by the hub. The fixture publishes the hub and one record through the service
 * locator, wires a slider and a text to the menu and only then starts it. From there the tests act
 * through the slider alone, with or without a UI manager set, so they cover the whole path from
 * slider to storage.
 */
#include "game/flow/DebugMenuExtend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hypercasual/HubTest.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/UIManager.h"
#include "game/utilities/ServiceLocator.h"

using Game::DebugMenuExtend;
using Game::SaveDataModel;

namespace {

// The menu over a started hub, with its slider (0 to 100000) and value text.
class DebugMenuExtendTest : public kit_test::HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        hub_ = Start();
        locator_ = engine::GameObject::Create("Services")->AddComponent<Utilities::ServiceLocator>();
        // Emptied before the two registrations, so no service left from elsewhere stands in for
        // the hub or the record.
        locator_->Clear();
        locator_->Register<SystemService>(hub_);
        locator_->Register<SaveDataModel>(&model_);
        engine::GameObject* menuObject = engine::GameObject::CreateUI("DebugMenu");
        menu_ = menuObject->AddComponent<DebugMenuExtend>();
        slider_ = engine::GameObject::CreateUI("Slider", menuObject->GetTransform())->AddComponent<engine::Slider>();
        slider_->SetMaxValue(100000.0f);
        text_ = engine::GameObject::CreateUI("Value", menuObject->GetTransform())->AddComponent<engine::Text>();
        menu_->_moneyAmountSlider = slider_;
        menu_->_moneyAmountCurrentValueText = text_;
        menu_->ManualStart(*hub_);
    }
    void TearDown() override
    {
        locator_->Clear();
        HubTest::TearDown();
    }

    SystemService* hub_ = nullptr;
    Utilities::ServiceLocator* locator_ = nullptr;
    SaveDataModel model_;
    DebugMenuExtend* menu_ = nullptr;
    engine::Slider* slider_ = nullptr;
    engine::Text* text_ = nullptr;
};

} // namespace

TEST_F(DebugMenuExtendTest, TheSliderSetsAndSavesTheWholeMoneyAmount)
{
    menu_->SetUIManager(engine::GameObject::Create("UI")->AddComponent<Game::UIManager>());
    // The fraction is cut off, not rounded: 123.7 gives 123, where rounding would give 124.
    slider_->SetValue(123.7f);
    EXPECT_EQ(123, model_.Money);
    EXPECT_EQ("MoneyAmount: 123", text_->GetText());
    // Reads the record back through the hub, which shows that the amount was saved and not just
    // set in memory.
    EXPECT_EQ(123, hub_->LoadUserData<SaveDataModel>().Money);
}

TEST_F(DebugMenuExtendTest, BeforeItsUIManagerIsSetTheSliderChangesNothing)
{
    engine::test::LogCapture log;
    model_.Money = 40;
    slider_->SetValue(123.7f);
    // The 40 set above must survive.
    EXPECT_EQ(40, model_.Money);
    EXPECT_EQ("", text_->GetText());
    EXPECT_EQ((std::vector<std::string>{"SaveDataModel or UIManager is not available."}), log.warnings);
}

TEST_F(DebugMenuExtendTest, AValueBeyondTheWholeNumberRangeSaturates)
{
    menu_->SetUIManager(engine::GameObject::Create("UI")->AddComponent<Game::UIManager>());
    slider_->SetMaxValue(1e10f);
    // 5e9 fits under the raised limit of 1e10 but not in 32 bits, so the amount stops at
    // 2147483647.
    slider_->SetValue(5e9f);
    EXPECT_EQ(2147483647, model_.Money);
}
