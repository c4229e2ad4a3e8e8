#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
} // namespace engine

namespace Vornik::HyperCasual {
class SystemService;
}

namespace Vornik {

// The developer menu the tap code opens: versions, render resolution and A/B groups; the ad
// debuggers, a saved-data reset and a review request; toggles for the frame-rate view and
// the debug level buttons. A game's own menu derives from it, calls ManualStart first and
// adds its own controls.
class DebugMenuBase : public engine::Behaviour {
public:
    static constexpr int kAbTestLines = 6;
    static constexpr std::int64_t kResolutionRefreshFrames = 64;

    engine::Ref<engine::GameObject> visibleRoot;
    engine::Ref<engine::Text> versionsText;
    engine::Ref<engine::Text> resolutionText;
    engine::Ref<engine::Text> testGroupText;
    engine::Ref<engine::Toggle> fpsToggle;
    engine::Ref<engine::Toggle> lvMoveToggle;
    engine::Ref<engine::Button> mediationDebuggerButton;
    engine::Ref<engine::Button> creativeDebuggerButton;
    engine::Ref<engine::Button> resetSaveDataButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> inAppReviewButton;

    void Fields(engine::FieldVisitor& v) override;

    virtual void ManualStart(HyperCasual::SystemService& hub);
    bool Visible() const;
    void Show();
    void Hide();
    void UpdateAbTestText();
    void UpdateResolutionText();

protected:
    void Update() override;

    HyperCasual::SystemService* Hub() const { return systemService.Get(); }

private:
    void OnClickMediationDebugger();
    void OnClickCreativeDebugger();
    void OnClickResetSaveData();
    void OnClickInAppReview();
    void OnClickClose();
    void OnToggleFpsView(bool on);
    void OnToggleLvMove(bool on);

    engine::Ref<HyperCasual::SystemService> systemService;
};

} // namespace Vornik
