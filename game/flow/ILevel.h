/*
 * Defines the calls that start a level and step it. The step calls borrow the state machine and
 * the input by reference, so the caller keeps both alive.
 */
#pragma once

#include "game/flow/MainGameState.h"
#include "game/utilities/StateMachine.h"

namespace Game {

class InputController;

// What Main drives of a level.
class ILevel {
public:
    using GameStateMachine = Utilities::StateMachine<MainGameState>;

    // Allows a level to be deleted through this interface.
    virtual ~ILevel() = default;

    virtual void StartLevel() = 0;
    virtual void ManualUpdate(GameStateMachine& gameStateMachine, InputController& inputController) = 0;
    virtual void ManualFixedUpdate(GameStateMachine& gameStateMachine, InputController& inputController) = 0;
    virtual void ManualLateUpdate(GameStateMachine& gameStateMachine, InputController& inputController) = 0;
};

} // namespace Game
