/*
 * Takes the roulette offer and the money offer from the confirm click through the advertisement to
 * the payment and the saved data. The fixture's base supplies the rig, the advertisement service,
 * the hub and the record. A test readies an advertisement, shows the window, passes the confirm
 * button to Frame as a click, and steps until the controller unlocks input.
 */
#include "game/progression/UnlockIncreaseMoneyController.h"

#include <gtest/gtest.h>

#include <memory>

#include "RewardOfferRig.h"
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"
#include "game/progression/UnlockMoneyByRewardController.h"
#include "game/progression/UnlockResourceScriptableObject.h"

using Game::UIUnlockIncreaseMoneyWindow;
using Game::UnlockIncreaseMoneyController;

namespace {

class UnlockIncreaseMoneyControllerTest : public UIManagerTesting::RewardOfferTest {
protected:
    void SetUp() override
    {
        RewardOfferTest::SetUp();
        controller_ = engine::GameObject::Create("Roulette")->AddComponent<UnlockIncreaseMoneyController>();
        controller_->Initialize(rig_->manager, std::make_shared<Game::UnlockResourceScriptableObject>());
        window_ = rig_->manager->UnlockIncreaseMoneyWindow();
    }

    // The limit of 60 frames turns an offer that stays locked into a failure instead of an endless
    // loop. A failed ASSERT leaves just this helper, and the calling test goes on.
    void RunOffer()
    {
        for (int i = 0; i < 60 && controller_->IsInputLocked(); ++i) {
            Frame(controller_);
        }
        ASSERT_FALSE(controller_->IsInputLocked());
    }

    UnlockIncreaseMoneyController* controller_ = nullptr;
    UIUnlockIncreaseMoneyWindow* window_ = nullptr;
};

TEST_F(UnlockIncreaseMoneyControllerTest, ThePinFreezesInTheClickFrameAndTheSectorUnderItMultipliesThePayment)
{
    ReadyAnAdvertisement(controller_);
    controller_->ShowWindow(nullptr, 400);
    EXPECT_EQ(0.0f, window_->RouletteCurrentAngle());
    // Moves the pin off the centre, so that a frozen pin can be told from one that was set back to
    // 0.
    for (int i = 0; i < 3; ++i) {
        Frame(controller_);
    }
    const float before = window_->RouletteCurrentAngle();
    EXPECT_GT(before, 0.0f) << "it swings while offered";
    Frame(controller_, ConfirmOf(window_));
    EXPECT_TRUE(controller_->IsInputLocked());
    EXPECT_FALSE(window_->IsRouletteAnimating());
    EXPECT_EQ(before, window_->RouletteCurrentAngle()) << "frozen where the previous frame left it";
    RunOffer();
    EXPECT_EQ(before, window_->RouletteCurrentAngle());
    // The pin is still frozen, so asking again gives the multiplier that the payment used.
    const float multiplier = window_->GetRouletteResult(400);
    EXPECT_EQ(UIUnlockIncreaseMoneyWindow::MultipliedAmount(multiplier, 400), record_.Money);
    // The comparison above relies on the window's own arithmetic; this one holds the payment
    // against plain numbers, 400 times 1.5, 2 or 3.
    EXPECT_TRUE(record_.Money == 600 || record_.Money == 800 || record_.Money == 1200) << record_.Money;
    EXPECT_EQ(record_.Money, hub_->LoadUserData<Game::SaveDataModel>().Money) << "saved";
    EXPECT_TRUE(controller_->IsRewardReceived());
    EXPECT_TRUE(controller_->NeedsCloseWindow());
}

TEST_F(UnlockIncreaseMoneyControllerTest, ARefusedAdvertisementRestartsThePinFromTheCentreMovingRight)
{
    // The advertisement still plays but grants nothing at its end.
    ads_->Settings(engine::AdKind::Rewarded).rewards = false;
    ReadyAnAdvertisement(controller_);
    controller_->ShowWindow(nullptr, 400);
    for (int i = 0; i < 5; ++i) {
        Frame(controller_);
    }
    Frame(controller_, ConfirmOf(window_));
    RunOffer();
    EXPECT_EQ(0, record_.Money);
    EXPECT_EQ(0, hub_->LoadUserData<Game::SaveDataModel>().Money);
    EXPECT_TRUE(window_->IsRouletteAnimating());
    // A frame here lasts a quarter of a second, and 50 degrees a second gives 12.5. A pin that
    // went on from where the click stopped it would not have started at the centre.
    EXPECT_FLOAT_EQ(12.5f, window_->RouletteCurrentAngle()) << "one quarter second at full speed from the centre";
    EXPECT_FALSE(controller_->NeedsCloseWindow()) << "the offer stays open";
}

TEST_F(UnlockIncreaseMoneyControllerTest, TheMoneyOfferShowsItsGroupedAmountAndPaysItOnce)
{
    auto* money = engine::GameObject::Create("RewardMoney")->AddComponent<Game::UnlockMoneyByRewardController>();
    money->Initialize(rig_->manager, std::make_shared<Game::UnlockResourceScriptableObject>());
    // Set before the offer is shown. At this index the default unlock settings offer 1,100.
    record_.TotalLevelIndex = 5;
    ReadyAnAdvertisement(money);
    money->ShowWindow(nullptr);
    EXPECT_EQ("+1,100", rig_->rewardAmountText->GetText());
    Frame(money, ConfirmOf(rig_->rewardMoneyWindow));
    for (int i = 0; i < 80 && money->IsInputLocked(); ++i) {
        Frame(money);
    }
    EXPECT_FALSE(money->IsInputLocked());
    EXPECT_EQ(1100, record_.Money);
    EXPECT_TRUE(money->IsRewardReceived());
    // With a new advertisement ready, a refused second confirm can be put down to the paid offer
    // and not to a missing advertisement.
    ReadyAnAdvertisement(money);
    Frame(money, ConfirmOf(rig_->rewardMoneyWindow));
    EXPECT_FALSE(money->IsInputLocked());
    EXPECT_EQ(1100, record_.Money) << "paid once";
    EXPECT_EQ(1100, hub_->LoadUserData<Game::SaveDataModel>().Money) << "saved once";
}

} // namespace
