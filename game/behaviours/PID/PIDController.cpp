/*
 * Steers a rigid body by building a goal from the enabled axes, letting the PID updater turn the
 * error into a force, and adding that force only if the component is set to apply it itself.
 */
#include "game/behaviours/PID/PIDController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ForceMode.h"

namespace PIDUtilities {

void PIDController::ManualFixedUpdate()
{
    engine::Rigidbody* body = _rigidbody.Get();
    // A skipped step leaves the error history and CurrentForce as they were.
    if (!_updateEnabled || body == nullptr) {
        return;
    }
    const engine::Vector3 current = body->Position();
    const engine::Vector3 goal{_updateX ? _goalPosition.x : current.x, _updateY ? _goalPosition.y : current.y,
                               _updateZ ? _goalPosition.z : current.z};
    // Null stops the updater from adding the force, so it is applied at most once, below.
    _pidUpdater.ManualFixedUpdate(current, goal, _kp, _ki, _kd, nullptr);
    if (_applyForceEnabled) {
        body->AddForce(_pidUpdater.CurrentForce(), engine::ForceMode::Force);
    }
}

// The updater integrates the plain error, so a new ki also reweights what was gathered earlier.
void PIDController::SetPIDParameters(float kp, float ki, float kd)
{
    _kp = kp;
    _ki = ki;
    _kd = kd;
}

void PIDController::Fields(engine::FieldVisitor& v)
{
    v.Field("_rigidbody", _rigidbody);
    v.Field("_kp", _kp);
    v.Field("_ki", _ki);
    v.Field("_kd", _kd);
    v.Field("_goalPosition", _goalPosition);
    v.Field("_applyForceEnabled", _applyForceEnabled);
    v.Field("_updateEnabled", _updateEnabled);
    v.Field("_updateX", _updateX);
    v.Field("_updateY", _updateY);
    v.Field("_updateZ", _updateZ);
}

} // namespace PIDUtilities

PENMARROW_REGISTER_COMPONENT(PIDUtilities::PIDController);
