/*
 * Drives a rigid body by velocity. MoveTo turns the object to a direction, and the physics step
 * reads the object's facing back to set the horizontal velocity, so the facing is what links the
 * two. Without a body the step does nothing, and the pose getters fall back on the transform.
 */
#include "game/behaviours/CharacterMovement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void CharacterMovement::Awake()
{
    _forward = GetTransform()->Forward();
    if (!_rigidbody.IsAlive()) {
        Utilities::LoggerProxy::LogError("[CharacterMovement.Awake] " + Name() + ": _rigidbody is not set");
    }
}

void CharacterMovement::MoveTo(const engine::Vector3& forward)
{
    _forward = forward;
    _isMove = true;
    if (const engine::Rigidbody* body = _rigidbody.Get()) {
        // LookAt takes a point, not a direction, so the direction is added to the body's position.
        GetTransform()->LookAt(body->Position() + forward);
    }
}

void CharacterMovement::SetPosition(const engine::Vector3& p)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(p);
    }
}

engine::Vector3 CharacterMovement::WorldPosition() const
{
    const engine::Rigidbody* body = _rigidbody.Get();
    return body ? body->Position() : GetTransform()->Position();
}

engine::Quaternion CharacterMovement::Rotation() const
{
    const engine::Rigidbody* body = _rigidbody.Get();
    return body ? body->Rotation() : GetTransform()->Rotation();
}

void CharacterMovement::FixedUpdate()
{
    engine::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) {
        return;
    }
    // Tested first, so freezing wins over flying. A kinematic body no longer answers to forces or
    // gravity.
    if (_isFreezing) {
        body->SetConstraints(engine::RigidbodyConstraints::None);
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    } else if (_isFly) {
        // In flight the velocity is left as physics has it, and the body may rotate about every
        // axis.
        body->SetConstraints(engine::RigidbodyConstraints::None);
    } else {
        // Locking x and z keeps the body from tipping over, while it can still turn about y.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
        const engine::Vector3 forward = GetTransform()->Forward();
        // The vertical part is carried over so that falling goes on: facing (0.6, 0, 0.8) at
        // speeds 5 and 5, with a fall of -3, gives (3, -3, 4).
        body->SetVelocity({forward.x * _movePositionSpeedX, body->Velocity().y, forward.z * _movePositionSpeedZ});
    }
}

void CharacterMovement::Fields(engine::FieldVisitor& v)
{
    v.Field("_rigidbody", _rigidbody);
    v.Field("_collider", _collider);
    v.Field("_movePositionSpeedX", _movePositionSpeedX);
    v.Field("_movePositionSpeedZ", _movePositionSpeedZ);
    v.Field("_chasePositionSpeed", _chasePositionSpeed);
    v.Field("_chaseRotationSpeed", _chaseRotationSpeed);
    v.Field("_positionLerpRateDeltaMultiplier", _positionLerpRateDeltaMultiplier);
    v.Field("_isMove", _isMove);
    v.Field("_isFly", _isFly);
    v.Field("_isFreezing", _isFreezing);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharacterMovement);
