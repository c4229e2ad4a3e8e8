#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/PID/PIDParameters.h"
#include "game/behaviours/PID/PIDUpdater.h"

namespace PIDUtilities {

// Pushes a rigid body toward a goal by per-axis PID forces, one step per physics step as its
// owner calls it. It starts disabled. An axis switched off chases the body's own position
// (zero error). Unless it applies the force itself, the owner reads CurrentForce.
class PIDController : public engine::Behaviour {
public:
    virtual void ManualFixedUpdate();

    void SetPIDParameters(float kp, float ki, float kd);
    void SetPIDParameters(const PIDParameters& parameters)
    {
        SetPIDParameters(parameters.Kp, parameters.Ki, parameters.Kd);
    }
    void SetGoalPosition(const engine::Vector3& goalPosition) { _goalPosition = goalPosition; }
    void SetGoalPosition(float x, float y, float z) { _goalPosition = {x, y, z}; }
    void SetRigidbody(engine::Rigidbody* rigidbody) { _rigidbody = rigidbody; }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    void SetUpdateEnabled(bool enabled) { _updateEnabled = enabled; }

    const engine::Vector3& CurrentForce() const { return _pidUpdater.CurrentForce(); }
    const engine::Vector3& GoalPosition() const { return _goalPosition; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _kp = 10.0f;
    float _ki = 1.0f;
    float _kd = 2.0f;
    engine::Vector3 _goalPosition;
    bool _applyForceEnabled = false;
    PIDUpdater _pidUpdater;
    bool _updateEnabled = false;
    bool _updateX = true;
    bool _updateY = true;
    bool _updateZ = true;
};

} // namespace PIDUtilities
