#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/behaviours/PID/PIDController.h"

namespace engine {
class FixedJoint;
class Rigidbody;
} // namespace engine

namespace Utilities {
class Timer;
}

namespace Game {

// The PID controller that pulls a weapon back into the stage plane z = 0, pausing for a
// moment when asked (a fighter turning round).
class PIDControllerAssistWeapon : public PIDUtilities::PIDController {
public:
    PIDControllerAssistWeapon();
    ~PIDControllerAssistWeapon() override;

    // Connects the fixed joint, when set, to its body.
    void Initialize();
    // Restarts the pause.
    void BeginTemporaryDisableUpdate();
    void ManualFixedUpdate() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Rigidbody> _connectedRigidbodyForJoint;
    engine::Ref<engine::FixedJoint> _fixedJoint;
    float _disableUpdateDuration = 0.5f;
    std::unique_ptr<Utilities::Timer> _disableUpdateTimer;
};

} // namespace Game
