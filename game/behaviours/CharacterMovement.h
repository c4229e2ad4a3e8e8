#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace Game {

// Pushes a rigid body along the object's facing each physics step. Flying and freezing, once
// switched on, stay on; Stop clears the move flag, which the step does not read.
class CharacterMovement : public engine::Behaviour {
public:
    void MoveTo(const engine::Vector3& forward);
    void Stop() { _isMove = false; }
    void Fly() { _isFly = true; }
    void Freeze() { _isFreezing = true; }
    void SetPosition(const engine::Vector3& p);

    engine::Collider* Collider() const { return _collider.Get(); }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    engine::Vector3 WorldPosition() const;
    engine::Quaternion Rotation() const;
    bool IsMove() const { return _isMove; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    float _movePositionSpeedX = 0.0f;
    float _movePositionSpeedZ = 0.0f;
    float _chasePositionSpeed = 0.0f;
    float _chaseRotationSpeed = 0.0f;
    float _positionLerpRateDeltaMultiplier = 0.0f;
    bool _isMove = false;
    bool _isFly = false;
    bool _isFreezing = false;
    engine::Vector3 _forward;
};

} // namespace Game
