/*
 * Hands out the stored camera controller; an unset one is logged and still returned as null, so
 * callers check it.
 */
#include "game/fighters/CharacterArgs.h"

#include "game/flow/CameraController.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

Game::CameraController* CharacterArgs::CameraController() const
{
    if (!_cameraController) {
        Utilities::LoggerProxy::LogWarning("[CharacterArgs.CameraController] camera controller should be set");
    }
    return _cameraController.Get();
}

} // namespace Game
