#pragma once

#include "game/fighters/AIControllerWeaponBehaviourScriptableObject.h"
#include "game/fighters/CharacterBase.h"
#include "game/flow/CameraController.h"

namespace fighter_test {

// A participant of kind Base that drives a fighter built by the rig, instead of one it
// instantiates, and lets a test switch its stroke options.
template <class Base>
class WiredParticipant : public Base {
public:
    void Wire(Game::CharacterBase& fighter, Game::CameraController* camera)
    {
        this->_characterBase = &fighter;
        this->_characterInterface = &fighter;
        this->_cameraController = camera;
    }
    void SetFreeMove(bool penetrationCheck)
    {
        this->_needsFreeMove = true;
        this->_inputPenetrationCheckEnabled = penetrationCheck;
    }
    void SetExtension(float length)
    {
        this->_extendEndOfMovableLineEnabled = true;
        this->_extendEndOfMovableLineLength = length;
    }
    void SetLineMinHeights(float line, float spine)
    {
        this->_movableLineMinHeight = line;
        this->_movableSpineMinHeight = spine;
    }
    void SetInterpolatesBeginPoint(bool enabled) { this->_interpLinePositionWithBeginMovePositionEnabled = enabled; }
    bool NeedsExtension() const { return this->_needsAddEndPositionToSpineLineMover; }
    // Enemies only.
    void SetWeaponBehaviour(Game::AIControllerWeaponBehaviourScriptableObject* behaviour)
    {
        this->_currentAIControllerWeaponBehaviour = behaviour;
    }
};

} // namespace fighter_test
