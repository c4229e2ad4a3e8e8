/*
 * Holds the camera controller that participants take their input camera from. Reading it while
 * unset logs an error but still returns, so the caller receives null and must handle it.
 */
#include "game/fighters/ParticipantControllerArgs.h"

#include "game/flow/CameraController.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

Game::CameraController* ParticipantControllerArgs::CameraController() const
{
    if (!_cameraController) {
        Utilities::LoggerProxy::LogError(
            "[ParticipantControllerArgs.GetCameraController] camera controller should be set");
    }
    return _cameraController.Get();
}

void ParticipantControllerArgs::SetCameraController(Game::CameraController* controller)
{
    _cameraController = controller;
}

} // namespace Game
