/*
 * Connects a serialized button to the store hand-over: Start subscribes OnClick, which logs the
 * click and calls the shared InstallApp.
 */
#include "game/behaviours/PlayableUtilities/PlayableInstallAppButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/behaviours/PlayableUtilities/PlayableRuntimeUtilities.h"
#include "game/utilities/LoggerProxy.h"

namespace PlayableUtilities {

void PlayableInstallAppButton::Start()
{
    engine::Button* button = _button.Get();
    // Without a button the component only logs and never subscribes; OnClick is public, so it can
    // still be called directly.
    if (button == nullptr) {
        Utilities::LoggerProxy::LogError("[PlayableInstallAppButton.Start] " + Name() + ": _button is not set");
        return;
    }
    // Clicks made before Start has run do not reach OnClick.
    button->onClick.Subscribe(this, &PlayableInstallAppButton::OnClick);
}

void PlayableInstallAppButton::OnClick()
{
    engine::Log::Message("[PlayableInstallAppButton] OnClick");
    PlayableRuntimeUtilities::InstallApp();
}

void PlayableInstallAppButton::Fields(engine::FieldVisitor& v) { v.Field("_button", _button); }

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::PlayableInstallAppButton);
