/*
 * Pairs the base controller's show and hide steps with switching the object on and off, and turns
 * a press into the install hand-over.
 */
#include "game/behaviours/PlayableUtilities/InstallAppCanvasRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/PlayableUtilities/PlayableRuntimeUtilities.h"

namespace PlayableUtilities {

void InstallAppCanvasRect::Show()
{
    UIControllerBase::Show();
    GetGameObject()->SetActive(true);
}

void InstallAppCanvasRect::Hide()
{
    UIControllerBase::Hide();
    GetGameObject()->SetActive(false);
}

void InstallAppCanvasRect::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    // Acts on the press itself, not on the release, which the class accepts but ignores.
    engine::Log::Message("[InstallAppCanvasRect.OnPointerDown]");
    PlayableRuntimeUtilities::InstallApp();
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::InstallAppCanvasRect);
