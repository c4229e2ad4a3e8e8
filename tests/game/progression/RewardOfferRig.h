/*
 * Fixtures for tests that need rewarded advertisements or the UI manager. RewardHubTest starts a
 * hub over a local advertisement service with fixed timings and registers it together with the
 * player record. RewardOfferTest adds the UI manager rig and helpers that advance a controller
 * frame by frame. Derived SetUp methods must call the base first, and teardown runs in the
 * opposite order.
 */
#pragma once

#include <memory>

#include "../hypercasual/KitTest.h"
#include "UIManagerRig.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/behaviours/UI/UIButtonBase.h"
#include "game/flow/SaveDataModel.h"
#include "game/hypercasual/AttributionWrapper.h"
#include "game/hypercasual/CpiTestKit.h"
#include "game/hypercasual/SystemService.h"
#include "game/utilities/ServiceLocator.h"

namespace UIManagerTesting {

// A started hub over the local ad service (rewarded loads take a second, advertisements show
// for one), with the player record and the hub in the registry.
class RewardHubTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto ads = std::make_unique<engine::LocalAdMediationService>();
        // Kept before the ownership moves into UseLocalServices, so tests can still change fill or
        // rewards later; this fixture does not own the service.
        ads_ = ads.get();
        engine::LocalAdSettings& rewarded = ads_->Settings(engine::AdKind::Rewarded);
        rewarded.loadDelay = 1.0;
        // Equal bounds take the chance out of the display time.
        rewarded.displayMinSeconds = rewarded.displayMaxSeconds = 1.0;
        UseLocalServices(std::move(ads));

        engine::GameObject* kitObject = engine::GameObject::Create("Kit");
        auto* wrapper = kitObject->AddComponent<Vornik::HyperCasual::AttributionWrapper>();
        auto* kit = kitObject->AddComponent<Vornik::HyperCasual::CpiTestKit>();
        kit->attributionWrapper = wrapper;
        hub_ = engine::Instantiate(*engine::Resources::Load<engine::Template>("Vornik/Prefabs/SystemService"))
                   ->GetComponent<Vornik::HyperCasual::SystemService>();
        hub_->ManualStart(*kit, {});
        auto* locator = engine::GameObject::Create("Locator")->AddComponent<Utilities::ServiceLocator>();
        locator->Clear();
        locator->Register<Vornik::HyperCasual::SystemService>(hub_);
        locator->Register<Game::SaveDataModel>(&record_);
    }
    void TearDown() override
    {
        // The registry holds the address of record_, which goes away with the fixture.
        Utilities::ServiceLocator::Instance()->Clear();
        KitTest::TearDown();
    }

    // Works for any window type with a _confirmButton field of this Ref type.
    template <class Window>
    static Utilities::UIButtonBase* ConfirmOf(Window* window)
    {
        return engine::FieldList(*window).template Get<engine::Ref<Utilities::UIButtonBase>>("_confirmButton").Get();
    }

    engine::LocalAdMediationService* ads_ = nullptr;
    Vornik::HyperCasual::SystemService* hub_ = nullptr;
    Game::SaveDataModel record_;
};

// The hub and a UI manager with the default templates, stepped four times a second.
class RewardOfferTest : public RewardHubTest {
protected:
    void SetUp() override
    {
        RewardHubTest::SetUp();
        rig_ = std::make_unique<UIManagerRig>();
        rig_->Start(DefaultArgs());
    }
    void TearDown() override
    {
        // The rig goes before the hub and the registry that it was built on.
        rig_.reset();
        RewardHubTest::TearDown();
    }

    // Whole seconds become small frame counts: a one-second load takes about four frames.
    double FrameTime() const override { return 0.25; }

    // One frame as Main steps it: the manager (and so the windows), then the controller; the
    // clicks land before.
    template <class Controller>
    void Frame(Controller* controller, Utilities::UIButtonBase* clicked = nullptr)
    {
        RunFrame();
        if (clicked != nullptr) {
            clicked->Button()->onClick.Raise();
        }
        rig_->manager->ManualUpdate(hub_->RewardedReady());
        controller->ManualUpdate();
    }

    template <class Controller>
    void ReadyAnAdvertisement(Controller* controller)
    {
        // Steps real frames until the load is done, for at most 40 frames or ten seconds.
        hub_->LoadRewarded(false);
        for (int i = 0; i < 40 && !hub_->RewardedReady(); ++i) {
            Frame(controller);
        }
        // A fatal failure leaves only this helper; the calling test carries on.
        ASSERT_TRUE(hub_->RewardedReady());
    }

    std::unique_ptr<UIManagerRig> rig_;
};

} // namespace UIManagerTesting
