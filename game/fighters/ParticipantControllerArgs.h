#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/fighters/ParticipantControllerMoveSettings.h"

namespace Game {

class CameraController;
class DrawLineSoundPlayer;
class UIManager;

// What every participant of a level is initialized with, built from the level table.
class ParticipantControllerArgs {
public:
    engine::Ref<Game::UIManager> UIManager;
    ParticipantControllerMoveSettings MoveSettings;
    bool ExtendEndOfMovableLineEnabled = false;
    float ExtendEndOfMovableLineLength = 0.0f;
    bool NeedsFreeMove = false;
    float MovableLineMinHeight = 0.0f;
    float MovableSpineMinHeight = 0.0f;
    bool InterpLinePositionWithBeginMovePositionEnabled = false;
    bool InvalidInputVisualizerEnabled = false;
    bool InputPenetrationCheckEnabled = false;
    bool AlwaysFreeMoveEnabled = false;
    bool WeaponAttackingBoundsToggleWhenAttackEnabled = false;
    bool PlayerDrawLineSoundPlayerEnabled = false;
    // A template: the player instantiates it.
    std::shared_ptr<DrawLineSoundPlayer> PlayerDrawLineSoundPlayerPrefab;
    bool UILevelAnnotationEnabled = false;

    // Logs "[ParticipantControllerArgs.GetCameraController] camera controller should be set"
    // while unset.
    Game::CameraController* CameraController() const;
    void SetCameraController(Game::CameraController* controller);

private:
    engine::Ref<Game::CameraController> _cameraController;
};

} // namespace Game
