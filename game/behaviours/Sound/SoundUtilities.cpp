/*
 * Plays the UI function sound, looking the controller up on each call, so one registered later is
 * found without any setup here.
 */
#include "game/behaviours/Sound/SoundUtilities.h"

#include "game/behaviours/Sound/SoundController.h"
#include "game/utilities/ServiceLocator.h"

namespace Game {

void SoundUtilities::PlayFunctionSe()
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    const engine::Ref<SoundController> controller = locator ? locator->Resolve<SoundController>() : nullptr;
    if (controller) {
        controller->ExecSoundPlayer(UI_FUNCTION_SOUND_NAME);
    }
}

} // namespace Game
