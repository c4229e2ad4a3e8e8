/*
 * Asks the playable runtime for the install first and reports the end of the game second, on every
 * call.
 */
#include "game/behaviours/PlayableUtilities/PlayableRuntimeUtilities.h"

#include "engine/platform/PlatformServices.h"

namespace PlayableUtilities {

void PlayableRuntimeUtilities::InstallApp()
{
    engine::PlayableRuntime& runtime = engine::PlatformServices::Playable();
    runtime.InstallFullGame(std::nullopt, std::nullopt);
    runtime.GameEnded();
}

} // namespace PlayableUtilities
