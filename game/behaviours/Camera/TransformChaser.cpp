/*
 * Moves an object after a target by way of a value chaser. StartChase seeds the chaser and names
 * the target; each physics step then feeds it the target's position, advances it and writes its
 * value plus the offset to the transform. Both the flag and a target are needed for a step to act.
 */
#include "game/behaviours/Camera/TransformChaser.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Utilities {

void TransformChaser::Awake()
{
    // The multiplier is handed over only here, so a later change of the field does not reach the
    // chaser.
    _positionChaser.SetDeltaMultiplier(_chasePositionMultiplier);
    _positionChaser.SetCurrentValue(GetTransform()->Position());
}

void TransformChaser::StartChase(engine::Transform* target, const engine::Vector3& offset)
{
    // The chase starts from where the object is now, not from the value an earlier chase left
    // behind.
    _positionChaser.SetCurrentValue(GetTransform()->Position());
    IsEnabledChase = true;
    _currentTargetTransform = target;
    _positionOffset = offset;
}

void TransformChaser::StopChase()
{
    // Clearing the target also makes Sync do nothing and IsSufficientNearest return false, which a
    // pause does not.
    _currentTargetTransform = nullptr;
    IsEnabledChase = false;
}

void TransformChaser::Sync()
{
    if (!_currentTargetTransform) {
        return;
    }
    _positionChaser.Sync(_currentTargetTransform->Position());
    _positionChaser.ManualFixedUpdate();
    GetTransform()->SetPosition(_positionOffset + _positionChaser.GetCurrentValue());
}

bool TransformChaser::IsSufficientNearest() const
{
    if (!_currentTargetTransform) {
        return false;
    }
    return GetTransform()->Position().Magnitude() - _currentTargetTransform->Position().Magnitude() < _positionEps;
}

void TransformChaser::FixedUpdate()
{
    if (!IsEnabledChase || !_currentTargetTransform) {
        return;
    }
    _positionChaser.SetTargetValue(_currentTargetTransform->Position());
    _positionChaser.ManualFixedUpdate();
    const engine::Vector3 chased = _positionOffset + _positionChaser.GetCurrentValue();
    // With offset (0, 2, -5), a chaser value of (1, 1, 10) and only y locked, the object goes to
    // (1, 2, 5). The chaser keeps advancing on locked axes too.
    GetTransform()->SetPosition({_lockPositionX ? _positionOffset.x : chased.x,
                                 _lockPositionY ? _positionOffset.y : chased.y,
                                 _lockPositionZ ? _positionOffset.z : chased.z});
}

void TransformChaser::Fields(engine::FieldVisitor& v)
{
    v.Field("_currentTargetTransform", _currentTargetTransform);
    v.Field("_chasePositionMultiplier", _chasePositionMultiplier);
    v.Field("_lockPositionX", _lockPositionX);
    v.Field("_lockPositionY", _lockPositionY);
    v.Field("_lockPositionZ", _lockPositionZ);
    v.Field("_positionEps", _positionEps);
    v.Field("_positionOffset", _positionOffset);
    v.Field("IsEnabledChase", IsEnabledChase);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::TransformChaser);
