/*
 * Moves a rigid body towards a target pose instead of giving it a velocity. Move sets the target
 * position and heading, and each physics step covers a share of what remains. The position's share
 * is itself a chased value, rising while the move flag is set and falling to 0 otherwise, which
 * softens starts and stops. Steps run only with _needsUpdate set and a body present.
 */
#include "game/behaviours/CharactorMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

constexpr float kRadToDeg = 57.29578f;

engine::Quaternion Heading(float degrees) { return engine::Quaternion::Euler(0.0f, degrees, 0.0f); }

} // namespace

void CharactorMovement::Awake()
{
    const engine::Transform* transform = GetTransform();
    // The targets begin at the present pose, so the body has nowhere to go until the first Move.
    _targetPosition = _initialPosition = _beforePosition = transform->Position();
    _targetRotation = _initialRotation = transform->Rotation();
    _positionLerpRateChaser = Utilities::TargetValueChaserV1(0.0f, 0.005f, 0.0f);
    if (!_rigidbody.IsAlive()) {
        Utilities::LoggerProxy::LogError("[CharactorMovement.Awake] " + Name() + ": _rigidbody is not set");
    }
}

void CharactorMovement::Move(const engine::Vector3& forward)
{
    _isMove = true;
    // Measured from the position at the time of the call, with no vertical part, so the target
    // lies at the body's present height and moves on only when Move is called again.
    _targetPosition = Position() + engine::Vector3{_movePositionSpeedX * forward.x, 0.0f, _movePositionSpeedZ * forward.z};
    float angle = std::atan2(forward.z, forward.x) * kRadToDeg;
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // The angle runs from +x towards +z, a heading from +z towards +x, hence the subtraction:
    // forward (1, 0, 0) has angle 0 and heading 90, and (0, 0, -1) has angle 270 and heading -180.
    _targetRotation = Heading(90.0f - angle);
}

void CharactorMovement::SetPosition(const engine::Vector3& p)
{
    GetTransform()->SetPosition(p);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(p);
    }
    // Otherwise the next step would draw the body back towards the old target.
    _targetPosition = p;
}

void CharactorMovement::SetRotation(const engine::Quaternion& q)
{
    GetTransform()->SetRotation(q);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetRotation(q);
    }
    _targetRotation = q;
}

void CharactorMovement::ResetInitialTransform()
{
    // Going through the setters also resets both targets, so the body stays at the initial pose.
    SetPosition(_initialPosition);
    SetRotation(_initialRotation);
}

engine::Vector3 CharactorMovement::Position() const
{
    const engine::Rigidbody* body = _rigidbody.Get();
    return body ? body->Position() : GetTransform()->Position();
}

engine::Quaternion CharactorMovement::Rotation() const
{
    const engine::Rigidbody* body = _rigidbody.Get();
    return body ? body->Rotation() : GetTransform()->Rotation();
}

void CharactorMovement::FixedUpdate()
{
    engine::Rigidbody* body = _rigidbody.Get();
    if (!_needsUpdate || body == nullptr) {
        return;
    }
    _positionLerpRateChaser.SetTargetValue(_isMove ? _chasePositionSpeed : 0.0f);
    _positionLerpRateChaser.SetDeltaMultiplier(_positionLerpRateDeltaMultiplier);
    _positionLerpRateChaser.ManualFixedUpdate();

    const engine::Vector3 p = body->Position();
    float heading = body->Rotation().EulerAngles().y;
    if (heading < 0.0f) {
        heading += 360.0f;
    }
    // Only the y angle of the body enters, so pitch and roll are dropped in each step. From
    // heading 10 to 90 a speed of 0.25 gives 30.
    const engine::Quaternion q = engine::Quaternion::Slerp(Heading(heading), _targetRotation, _chaseRotationSpeed);
    // A displacement per step, not divided by the step time; it has to be taken before
    // _beforePosition is renewed below.
    _velocity = GetTransform()->Position() - _beforePosition;
    // The clamp keeps the body from passing its target or backing away: from x 2 to a target of 6,
    // a rate of 0.25 gives 3.
    const float rate = std::clamp(_positionLerpRateChaser.GetCurrentValue(), 0.0f, 1.0f);
    body->SetPosition(p + (_targetPosition - p) * rate);
    body->SetRotation(q);
    _beforePosition = GetTransform()->Position();
}

void CharactorMovement::Fields(engine::FieldVisitor& v)
{
    v.Field("_rigidbody", _rigidbody);
    v.Field("_movePositionSpeedX", _movePositionSpeedX);
    v.Field("_movePositionSpeedZ", _movePositionSpeedZ);
    v.Field("_chasePositionSpeed", _chasePositionSpeed);
    v.Field("_chaseRotationSpeed", _chaseRotationSpeed);
    v.Field("_positionLerpRateDeltaMultiplier", _positionLerpRateDeltaMultiplier);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharactorMovement);
