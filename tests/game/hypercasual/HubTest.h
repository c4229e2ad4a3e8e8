/*
 * Gives tests a running hub over local services with predictable advertisements. SetUp installs
 * the services, and Start must come after it because the hub starts on them; Start builds the kit,
 * instantiates the hub's template and hands it the kit. From there a test steps frames, with
 * RunUntil to wait for a condition and StartTracked to learn when a routine has finished.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "KitTest.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/Preferences.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/hypercasual/AttributionWrapper.h"
#include "game/hypercasual/CpiTestKit.h"
#include "game/hypercasual/SystemService.h"

namespace kit_test {

// The hub from its template, started as the game starts it, over local services whose
// advertisements load at once and show for 2 s.
class HubTest : public KitTest {
protected:
    using SystemService = Vornik::HyperCasual::SystemService;

    void SetUp() override
    {
        // Must come first, because the base resets the platform services and would discard those
        // installed below.
        KitTest::SetUp();
        auto ads = std::make_unique<engine::LocalAdMediationService>();
        for (engine::AdKind kind : {engine::AdKind::Banner, engine::AdKind::Interstitial, engine::AdKind::Rewarded}) {
            ads->Settings(kind).loadDelay = 0.0;
            // Equal limits fix the display time at 2 s, which is 20 frames of this fixture.
            ads->Settings(kind).displayMinSeconds = ads->Settings(kind).displayMaxSeconds = 2.0;
        }
        UseLocalServices(std::move(ads));
    }

    // Read by the base SetUp when it creates the application, so the value holds for the whole
    // test.
    double FrameTime() const override { return 0.1; }

    SystemService* Start(std::vector<std::optional<Vornik::HyperCasual::AbTestEntry>> entries = {})
    {
        engine::GameObject* kitObject = engine::GameObject::Create("Kit");
        auto* kit = kitObject->AddComponent<Vornik::HyperCasual::CpiTestKit>();
        kit->attributionWrapper = kitObject->AddComponent<Vornik::HyperCasual::AttributionWrapper>();
        const auto hubTemplate = engine::Resources::Load<engine::Template>("Vornik/Prefabs/SystemService");
        SystemService* hub = engine::Instantiate(*hubTemplate)->GetComponent<SystemService>();
        hub->ManualStart(*kit, std::move(entries));
        return hub;
    }

    template <class Condition>
    bool RunUntil(Condition condition, int limit = 1000)
    {
        // Tests the condition before each frame, so one that already holds runs none. The default
        // limit of 1000 frames is 100 s of game time.
        for (int i = 0; i < limit && !condition(); ++i) {
            RunFrame();
        }
        // Asked once more, so the last frame counts too; the condition must therefore bear
        // repeated calls.
        return condition();
    }

    // Starts the routine on the hub; `ended` turns true when it has run to its end.
    static void StartTracked(SystemService& hub, engine::Routine routine, bool& ended)
    {
        // The routine and the flag are passed as parameters, not captured: a coroutine keeps its
        // parameters in its own frame, while captures would go with this temporary lambda. The
        // flag is a reference, so the caller's bool must outlive the routine.
        engine::StartRoutine(hub, [](engine::Routine inner, bool& done) -> engine::Routine {
            co_await std::move(inner);
            done = true;
        }(std::move(routine), ended));
    }
};

} // namespace kit_test
