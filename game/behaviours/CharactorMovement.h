#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/utilities/TargetValueChaserV1.h"

namespace engine {
class Rigidbody;
}

namespace Game {

// Moves a rigid body toward a target position and heading each physics step, closing in at a
// rate that climbs while a move is requested and decays after Stop. Idle until SetNeedsUpdate(true).
class CharactorMovement : public engine::Behaviour {
public:
    // Aims one step along forward; +z faces 0 degrees, +x 90 degrees.
    void Move(const engine::Vector3& forward);
    void Stop() { _isMove = false; }
    void SetPosition(const engine::Vector3& p);
    void SetRotation(const engine::Quaternion& q);
    void ResetInitialTransform();
    void SetNeedsUpdate(bool flag) { _needsUpdate = flag; }

    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    const engine::Vector3& Velocity() const { return _velocity; }
    engine::Vector3 Position() const;
    engine::Quaternion Rotation() const;
    const engine::Vector3& TargetPosition() const { return _targetPosition; }
    const engine::Quaternion& TargetRotation() const { return _targetRotation; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _movePositionSpeedX = 0.0f;
    float _movePositionSpeedZ = 0.0f;
    float _chasePositionSpeed = 0.0f;
    float _chaseRotationSpeed = 0.0f;
    float _positionLerpRateDeltaMultiplier = 0.0f;
    engine::Vector3 _targetPosition;
    engine::Quaternion _targetRotation = engine::Quaternion::identity;
    engine::Vector3 _initialPosition;
    engine::Quaternion _initialRotation = engine::Quaternion::identity;
    engine::Vector3 _velocity;
    Utilities::TargetValueChaserV1 _positionLerpRateChaser;
    bool _isMove = false;
    engine::Vector3 _beforePosition;
    bool _needsUpdate = false;
};

} // namespace Game
