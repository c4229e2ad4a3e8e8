#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/PseudoPhysicsParameters.h"

namespace Utilities {

// A cheap ballistic body: falls, spins, bounces on a floor height and comes to rest, without the
// physics engine. Its owner steps it each frame; once at rest it never moves again.
class PseudoPhysicsObject : public engine::Behaviour {
public:
    void Initialize() { _velocity = _initialVelocity; }
    void Initialize(const engine::Vector3& velocity) { _velocity = velocity; }
    void Initialize(const PseudoPhysicsParameters& parameters) { SetParameters(parameters); }
    void SetParameters(const PseudoPhysicsParameters& parameters);
    void SetStopThreshold(float stopThreshold) { _stopThreshold = stopThreshold; }
    void SetGroundHeight(float groundHeight) { _groundHeight = groundHeight; }
    void ManualUpdate();

    const engine::Vector3& Velocity() const { return _velocity; }
    bool IsMoving() const { return _isMoving; }

    void Fields(engine::FieldVisitor& v) override;

private:
    void Spin(float speed, float dt);
    void Bounce(engine::Transform& transform);

    engine::Vector3 _initialVelocity{2, 5, 0};
    float _gravity = -9.8f;
    float _bounceDamping = 0.8f;
    float _frictionDamping = 0.98f;
    float _rotationRightFactor = 1.0f;
    float _rotationUpFactor = 1.0f;
    float _stopThreshold = 5.0f;
    float _groundHeight = 0.0f;
    engine::Vector3 _velocity;
    bool _isMoving = true;
};

} // namespace Utilities
