/*
 * Turns position error into a force from its present size, its running integral and its change
 * since the last step.
 */
#include "game/behaviours/PID/PIDUpdater.h"

#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace PIDUtilities {

void PIDUpdater::ManualFixedUpdate(const engine::Vector3& currentPosition, const engine::Vector3& goalPosition,
                                   float kp, float ki, float kd, engine::Rigidbody* rigidbody)
{
    const float dt = engine::Time::FixedStep();
    const engine::Vector3 e = goalPosition - currentPosition;
    // Trapezoid rule.
    _eSum += (e + _prevE) * 0.5f * dt;
    // With gains 10, 1 and 2, a step of 0.02 and a first error of 1, this is 10 + 0.01 + 100.
    _currentForce = e * kp + _eSum * ki + (e - _prevE) * kd / dt;
    _prevE = e;
    if (rigidbody != nullptr) {
        rigidbody->AddForce(_currentForce, engine::ForceMode::Force);
    }
}

} // namespace PIDUtilities
