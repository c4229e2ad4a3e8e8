/*
 * Runs the debug panel, which shows versions, screen data and test groups and turns its buttons
 * and toggles into calls on the SystemService. ManualStart must come first: it stores the hub,
 * subscribes the controls and leaves the panel hidden. Each widget and the hub are checked where
 * they are used, so a panel that lacks some of them still works with the rest. Versions are
 * written on Show, screen data also at intervals, and test groups at start and after a save reset.
 */
#include "game/hypercasual/DebugMenuBase.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/hypercasual/DebugNumberFormat.h"
#include "game/hypercasual/SystemService.h"

PENMARROW_REGISTER_COMPONENT(Vornik::DebugMenuBase);

namespace Vornik {

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* label = text.Get()) {
        label->SetText(value);
    }
}

template <class Owner>
void OnClick(const engine::Ref<engine::Button>& button, Owner* owner, void (Owner::*handler)())
{
    // A button that is not set in the content is skipped, so a panel may leave out actions it does
    // not offer.
    if (engine::Button* control = button.Get()) {
        control->onClick.Subscribe(owner, handler);
    }
}

template <class Owner>
void StartOff(const engine::Ref<engine::Toggle>& toggle, Owner* owner, void (Owner::*handler)(bool))
{
    if (engine::Toggle* control = toggle.Get()) {
        // Switched off silently and before subscribing, so setting up the panel does not run the
        // handler and push a setting to the hub.
        control->SetIsOnWithoutNotify(false);
        control->onValueChanged.Subscribe(owner, handler);
    }
}

} // namespace

void DebugMenuBase::Fields(engine::FieldVisitor& v)
{
    v.Field("visibleRoot", visibleRoot);
    v.Field("versionsText", versionsText);
    v.Field("resolutionText", resolutionText);
    v.Field("testGroupText", testGroupText);
    v.Field("fpsToggle", fpsToggle);
    v.Field("lvMoveToggle", lvMoveToggle);
    v.Field("mediationDebuggerButton", mediationDebuggerButton);
    v.Field("creativeDebuggerButton", creativeDebuggerButton);
    v.Field("resetSaveDataButton", resetSaveDataButton);
    v.Field("closeButton", closeButton);
    v.Field("inAppReviewButton", inAppReviewButton);
}

void DebugMenuBase::ManualStart(HyperCasual::SystemService& hub)
{
    // Stored before anything else, because UpdateAbTestText below reads the test groups through
    // the hub.
    systemService = &hub;
    StartOff(fpsToggle, this, &DebugMenuBase::OnToggleFpsView);
    StartOff(lvMoveToggle, this, &DebugMenuBase::OnToggleLvMove);
    OnClick(mediationDebuggerButton, this, &DebugMenuBase::OnClickMediationDebugger);
    OnClick(creativeDebuggerButton, this, &DebugMenuBase::OnClickCreativeDebugger);
    OnClick(resetSaveDataButton, this, &DebugMenuBase::OnClickResetSaveData);
    OnClick(closeButton, this, &DebugMenuBase::OnClickClose);
    OnClick(inAppReviewButton, this, &DebugMenuBase::OnClickInAppReview);
    UpdateAbTestText();
    Hide();
}

bool DebugMenuBase::Visible() const
{
    // Looks at the root's own active flag, the one Show and Hide set; a panel without a root
    // counts as hidden.
    const engine::GameObject* root = visibleRoot.Get();
    return root != nullptr && root->ActiveSelf();
}

void DebugMenuBase::Show()
{
    if (engine::GameObject* root = visibleRoot.Get()) {
        root->SetActive(true);
    }
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const HyperCasual::SystemService* hub = Hub();
    // Three lines: application version, build number and engine version. Without a hub the build
    // reads 0.
    SetText(versionsText, "app: " + device.ApplicationVersion() +
                              "\nbuild: " + std::to_string(hub != nullptr ? hub->BuildVersion() : 0) + "\n" +
                              device.EngineName() + ": " + device.EngineVersion());
    UpdateResolutionText();
}

void DebugMenuBase::Hide()
{
    if (engine::GameObject* root = visibleRoot.Get()) {
        root->SetActive(false);
    }
}

void DebugMenuBase::UpdateAbTestText()
{
    const HyperCasual::SystemService* hub = Hub();
    // Without a hub the list is built over null, so the loop below needs no separate case.
    const HyperCasual::AbTestValueList groups = hub != nullptr ? hub->GetAbTestValueList() : HyperCasual::AbTestValueList(nullptr);
    std::string lines;
    for (int index = 0; index < kAbTestLines; ++index) {
        // Every index gets a line even when it has no value; index 2 then shows as "2: ", which
        // keeps the line numbers matched to the group indexes.
        lines += std::to_string(index) + ": " + groups.GetTestGroupRawValue(index).value_or("") + "\n";
    }
    SetText(testGroupText, lines);
}

void DebugMenuBase::UpdateResolutionText()
{
    using Format = HyperCasual::DebugNumberFormat;
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const HyperCasual::SystemService* hub = Hub();
    // Width and height are formatted with no decimals, and the density in its shortest form. The
    // density comes from the hub and reads 0 without one.
    SetText(resolutionText, Format::Fixed(device.ScreenWidth(), 0) + " x " + Format::Fixed(device.ScreenHeight(), 0) +
                                " " + Format::Shortest(hub != nullptr ? hub->ScreenDpi() : 0.0f) + "dpi");
}

void DebugMenuBase::Update()
{
    // Refreshing once every kResolutionRefreshFrames frames picks up a rotation or resize without
    // rebuilding the text each frame. Visibility is not tested, so the text is also renewed while
    // the root is hidden.
    if (engine::Time::FrameCount() % kResolutionRefreshFrames == 0) {
        UpdateResolutionText();
    }
}

void DebugMenuBase::OnClickMediationDebugger()
{
    if (HyperCasual::SystemService* hub = Hub()) {
        hub->ShowMediationDebugger();
    }
    // Written even without a hub, so this line records the click and does not prove that the
    // debugger opened.
    engine::Log::Message("Show MediationDebugger");
}

void DebugMenuBase::OnClickCreativeDebugger()
{
    if (HyperCasual::SystemService* hub = Hub()) {
        hub->ShowCreativeDebugger();
    }
    engine::Log::Message("Show CreativeDebugger");
}

void DebugMenuBase::OnClickResetSaveData()
{
    if (HyperCasual::SystemService* hub = Hub()) {
        hub->ResetSaveData();
    }
    // Rebuilt after the reset because the group lines are not refreshed by Show or Update and
    // would otherwise keep their earlier text.
    UpdateAbTestText();
}

void DebugMenuBase::OnClickInAppReview()
{
    if (HyperCasual::SystemService* hub = Hub()) {
        hub->RequestInAppReviewForDebug();
    }
}

void DebugMenuBase::OnClickClose() { Hide(); }

void DebugMenuBase::OnToggleFpsView(bool on)
{
    // Without a hub the toggle still changes on screen, but the setting goes nowhere; the
    // level-move toggle below behaves the same way.
    if (HyperCasual::SystemService* hub = Hub()) {
        hub->SetEnableFpsView(on);
    }
}

void DebugMenuBase::OnToggleLvMove(bool on)
{
    if (HyperCasual::SystemService* hub = Hub()) {
        hub->SetEnableLevelMoveDebug(on);
    }
}

} // namespace Vornik
