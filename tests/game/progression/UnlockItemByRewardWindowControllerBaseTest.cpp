/*
 * Checks the course that reward offers share, from declining or confirming through the
 * advertisement to the payment, using a controller that just counts its payments. SetUp builds a
 * local advertisement service, the SystemService hub, a ServiceLocator that holds the hub and the
 * record, and a window with a close and a confirm button. Frame advances time, raises the clicks,
 * then steps the window and after it the controller, so a click takes effect within its own frame.
 * Frames last a quarter of a second, and the frame limits in the tests follow from that.
 */
#include "game/progression/UnlockItemByRewardWindowControllerBase.h"

#include <gtest/gtest.h>

#include <memory>

#include "../hypercasual/KitTest.h"
#include "engine/core/FieldList.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Template.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/behaviours/UI/UIButtonBase.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/hypercasual/AttributionWrapper.h"
#include "game/hypercasual/CpiTestKit.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/UIUnlockResourceWindow.h"
#include "game/utilities/ServiceLocator.h"

using engine::FieldList;
using engine::Ref;
using Game::SaveDataModel;
using Game::UIUnlockResourceWindow;
using Vornik::HyperCasual::SystemService;

namespace {

// Pays by counting, and saves as the real controllers do.
class CountingController : public Game::UnlockItemByRewardWindowControllerBase {
public:
    // The co_return makes this a coroutine, as the Routine return type needs. It does not wait for
    // anything in between, so the payment is done in one step.
    engine::Routine OnRewardReceived(SystemService&, SaveDataModel& record) override
    {
        ++paid;
        // The money is added inside the callable given to SaveData, so the record in memory and
        // the saved data receive it together. The tests check both.
        Game::SaveDataUtilities::SaveData([&record] { record.AddMoney(100); });
        co_return;
    }

    // Counts calls and not money, so a second payment would show as 2.
    int paid = 0;
};

class UnlockItemByRewardWindowControllerBaseTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto ads = std::make_unique<engine::LocalAdMediationService>();
        // Taken before the move below. Moving the unique_ptr hands over the same object, so the
        // tests can still change its settings through this pointer.
        ads_ = ads.get();
        // An advertisement takes one second to load and, with equal limits, exactly one second to
        // play, or about four frames for each.
        ads_->Settings(engine::AdKind::Rewarded).loadDelay = 1.0;
        ads_->Settings(engine::AdKind::Rewarded).displayMinSeconds = 1.0;
        ads_->Settings(engine::AdKind::Rewarded).displayMaxSeconds = 1.0;
        UseLocalServices(std::move(ads));

        engine::GameObject* kitObject = engine::GameObject::Create("Kit");
        auto* wrapper = kitObject->AddComponent<Vornik::HyperCasual::AttributionWrapper>();
        auto* kit = kitObject->AddComponent<Vornik::HyperCasual::CpiTestKit>();
        kit->attributionWrapper = wrapper;
        hub_ = engine::Instantiate(*engine::Resources::Load<engine::Template>("Vornik/Prefabs/SystemService"))
                   ->GetComponent<SystemService>();
        hub_->ManualStart(*kit, {});
        auto* locator = engine::GameObject::Create("Locator")->AddComponent<Utilities::ServiceLocator>();
        // Drops whatever was registered earlier, so the controller finds this fixture's hub and
        // record.
        locator->Clear();
        locator->Register<SystemService>(hub_);
        locator->Register<SaveDataModel>(&record_);

        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* object = engine::GameObject::CreateUI("Offer", canvas->GetTransform());
        // Kept inactive while the window and its buttons are added and wired, and activated once
        // the fields are filled. Initialize follows after that.
        object->SetActive(false);
        window_ = object->AddComponent<UIUnlockResourceWindow>();
        close_ = AddButton("NoThanks", object);
        confirm_ = AddButton("Claim", object);
        FieldList fields(*window_);
        fields.Get<std::vector<Ref<Utilities::UIButtonBase>>>("_closeButtonBases") = {close_};
        fields.Get<Ref<Utilities::UIButtonBase>>("_confirmButton") = confirm_;
        fields.Get<Ref<engine::GameObject>>("_rootObj") = object;
        controller_ = engine::GameObject::Create("Controller")->AddComponent<CountingController>();
        FieldList(*controller_).Get<Ref<UIUnlockResourceWindow>>("_uiRewardableWindow") = window_;
        object->SetActive(true);
        window_->Initialize(nullptr);
    }
    void TearDown() override
    {
        // The locator holds the address of record_, a member of this fixture, so it is emptied
        // before the fixture goes away.
        Utilities::ServiceLocator::Instance()->Clear();
        KitTest::TearDown();
    }

    // The waits in the tests are counted in these frames: 40 of them make ten seconds.
    double FrameTime() const override { return 0.25; }

    // No image is needed, because clicks are raised on onClick directly and not through the
    // screen.
    static Utilities::UIButtonBase* AddButton(const char* name, engine::GameObject* parent)
    {
        engine::GameObject* object = engine::GameObject::CreateUI(name, parent->GetTransform());
        object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<Utilities::UIButtonBase>();
        FieldList(*button).Get<Ref<engine::Button>>("_button") = object->GetComponent<engine::Button>();
        return button;
    }

    // One frame as the game steps it: the window, then the controller; the clicks land before.
    void Frame(bool close = false, bool confirm = false)
    {
        RunFrame();
        if (close) {
            close_->Button()->onClick.Raise();
        }
        if (confirm) {
            confirm_->Button()->onClick.Raise();
        }
        // Readiness is asked anew in each frame, so the window follows an advertisement that loads
        // or is used up while it is open.
        window_->ManualUpdate(hub_->RewardedReady());
        controller_->ManualUpdate();
    }

    // Allows ten seconds for a load of one second. The waiting goes through Frame, so the window
    // and the controller are stepped meanwhile as well.
    void ReadyAnAdvertisement()
    {
        hub_->LoadRewarded(false);
        for (int i = 0; i < 40 && !hub_->RewardedReady(); ++i) {
            Frame();
        }
        ASSERT_TRUE(hub_->RewardedReady());
    }

    engine::LocalAdMediationService* ads_ = nullptr;
    SystemService* hub_ = nullptr;
    // Owned by the fixture and registered by address, so payments made by the controller can be
    // read here directly.
    SaveDataModel record_;
    UIUnlockResourceWindow* window_ = nullptr;
    Utilities::UIButtonBase* close_ = nullptr;
    Utilities::UIButtonBase* confirm_ = nullptr;
    CountingController* controller_ = nullptr;
};

TEST_F(UnlockItemByRewardWindowControllerBaseTest, ACloseAndAConfirmInOneFrameOnlyDecline)
{
    ReadyAnAdvertisement();
    controller_->ShowWindow(nullptr);
    // Both clicks are raised before the window and the controller are stepped, so the controller
    // meets them together, and the close has to win.
    Frame(true, true);
    EXPECT_TRUE(controller_->NeedsCloseWindow());
    EXPECT_FALSE(controller_->IsInputLocked());
    // Five seconds of repeated confirms, with an advertisement ready that plays for one second,
    // would be enough for a wrongly started offer to pay.
    for (int i = 0; i < 20; ++i) {
        Frame(false, true);
    }
    EXPECT_EQ(0, controller_->paid) << "a declined offer takes no confirm";
}

TEST_F(UnlockItemByRewardWindowControllerBaseTest, ARewardIsPaidOnceAndStaysReceivedUntilTheNextShow)
{
    ReadyAnAdvertisement();
    controller_->ShowWindow(nullptr);
    Frame(false, true);
    EXPECT_TRUE(controller_->IsInputLocked()) << "the routine's first step ran in the click";
    // Both buttons are clicked while the routine runs. Neither may close the window or, as the
    // count of one payment shows further down, start a second routine.
    Frame(true, true);
    EXPECT_FALSE(controller_->NeedsCloseWindow()) << "clicks are ignored while it runs";
    for (int i = 0; i < 40 && controller_->IsInputLocked(); ++i) {
        Frame();
    }
    EXPECT_FALSE(controller_->IsInputLocked());
    EXPECT_EQ(1, controller_->paid);
    EXPECT_EQ(100, record_.Money);
    EXPECT_EQ(100, hub_->LoadUserData<SaveDataModel>().Money) << "paid into the registered record";
    EXPECT_TRUE(controller_->NeedsCloseWindow());
    EXPECT_TRUE(controller_->IsRewardReceived());
    // The first advertisement is used up. With another one ready, the refused confirm below must
    // come from the offer being paid.
    ReadyAnAdvertisement();
    Frame(false, true);
    EXPECT_FALSE(controller_->IsInputLocked()) << "a paid offer takes no second confirm";
    EXPECT_TRUE(controller_->IsRewardReceived());
    EXPECT_EQ(100, hub_->LoadUserData<SaveDataModel>().Money);
    // Showing the window begins a new offer and clears both the received and the close state.
    controller_->ShowWindow(nullptr);
    EXPECT_FALSE(controller_->IsRewardReceived());
    EXPECT_FALSE(controller_->NeedsCloseWindow());
}

TEST_F(UnlockItemByRewardWindowControllerBaseTest, ARefusedAdvertisementReturnsToTheOffer)
{
    // The advertisement plays to its end without granting the reward, so the routine has to unlock
    // input and leave the window open.
    ads_->Settings(engine::AdKind::Rewarded).rewards = false;
    ReadyAnAdvertisement();
    controller_->ShowWindow(nullptr);
    Frame(false, true);
    for (int i = 0; i < 40 && controller_->IsInputLocked(); ++i) {
        Frame();
    }
    EXPECT_FALSE(controller_->IsInputLocked());
    EXPECT_EQ(0, controller_->paid);
    EXPECT_FALSE(controller_->NeedsCloseWindow());
    EXPECT_FALSE(controller_->IsRewardReceived());
    Frame(true);
    EXPECT_TRUE(controller_->NeedsCloseWindow()) << "the player may still decline";
}

TEST_F(UnlockItemByRewardWindowControllerBaseTest, WithoutAnAdvertisementTheWaitEndsAfterTenSecondsAndUnlocksInput)
{
    // No advertisement will ever arrive, which leaves the time limit as the way out of the wait.
    ads_->Settings(engine::AdKind::Rewarded).fill = false;
    controller_->ShowWindow(nullptr);
    // Started directly and not by a click, so the result does not rest on what the window does
    // with a confirm while no advertisement is ready.
    engine::StartRoutine(*controller_, controller_->CoHandleConfirmButtonClick());
    EXPECT_TRUE(controller_->IsInputLocked());
    int frames = 0;
    // The bound of 100 frames keeps a wait that never ends from hanging the test. The expected
    // count is 10 / 0.25 = 40.
    while (controller_->IsInputLocked() && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(40, frames) << "ten seconds of quarter-second frames";
    EXPECT_EQ(0, controller_->paid);
    EXPECT_FALSE(controller_->NeedsCloseWindow());
}

TEST_F(UnlockItemByRewardWindowControllerBaseTest, ShowingWithoutAWindowIsAProgrammingError)
{
    // Empties the reference that SetUp wired, leaving the rest of the controller as it was.
    FieldList(*controller_).Get<Ref<UIUnlockResourceWindow>>("_uiRewardableWindow").Reset();
    // Written out as try and catch so that the message can be compared too. FAIL ends the test
    // when nothing is thrown.
    try {
        controller_->ShowWindow(nullptr);
        FAIL() << "no throw";
    } catch (const engine::ProgrammingError& error) {
        EXPECT_STREQ("UIUnlockResourceWindow is not set.", error.what());
    }
}

} // namespace
