#pragma once

#include "game/behaviours/PID/PIDController.h"

namespace Game {

// The PID controller that keeps a weapon in the stage plane. Only what the weapons call is
// here so far: the initialization, the step, and a temporary pause.
class PIDControllerAssistWeapon : public PIDUtilities::PIDController {
public:
    void Initialize() {}
    void BeginTemporaryDisableUpdate() {}
    void ManualFixedUpdate() override { PIDController::ManualFixedUpdate(); }
};

} // namespace Game
