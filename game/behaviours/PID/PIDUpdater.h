#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace PIDUtilities {

// Per-axis PID state: the previous error and the error integral, kept for the updater's
// life (no clamping, no reset), so a new updater's first step has a derivative kick.
class PIDUpdater {
public:
    // One step over the fixed physics step; the force is added to the body, when one is
    // given, as a continuous force. Allocates nothing.
    void ManualFixedUpdate(const engine::Vector3& currentPosition, const engine::Vector3& goalPosition, float kp,
                           float ki, float kd, engine::Rigidbody* rigidbody);

    const engine::Vector3& CurrentForce() const { return _currentForce; }

private:
    engine::Vector3 _prevE;
    engine::Vector3 _eSum;
    engine::Vector3 _currentForce;
};

} // namespace PIDUtilities
