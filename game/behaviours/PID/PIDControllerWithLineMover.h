#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/PID/PIDUpdater.h"

namespace PIDUtilities {

// Pushes its body along its line mover's path by PID forces on all three axes, driven by the
// engine alone: the move starts when the component is created and steps each physics step.
// Without its body or mover it logs an error once and does nothing.
class PIDControllerWithLineMover : public engine::Behaviour {
public:
    const engine::Vector3& CurrentForce() const { return _pidUpdater.CurrentForce(); }
    const engine::Vector3& GoalPosition() const { return _goalPosition; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _kp = 10.0f;
    float _ki = 1.0f;
    float _kd = 2.0f;
    engine::Ref<Game::LineMover> _lineMover;
    engine::Vector3 _goalPosition;
    PIDUpdater _pidUpdater;
    bool _isInert = false;
};

} // namespace PIDUtilities
