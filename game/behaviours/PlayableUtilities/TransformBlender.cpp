/*
 * Moves a target between two transforms by a blend rate that a chaser steps towards its goal.
 * ManualFixedUpdate and Jump both step the chaser and end in Move, which copies its value back and
 * places the target.
 */
#include "game/behaviours/PlayableUtilities/TransformBlender.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace PlayableUtilities {

void TransformBlender::Awake()
{
    // Replaces the whole chaser, so a goal given through SetTargetValue before Awake is lost.
    _blendChaser = Utilities::TargetValueChaserV1(_currentBlendRate, _blendChaserDeltaMultiplier, _currentBlendRate);
}

void TransformBlender::ManualFixedUpdate()
{
    if (!_enabledChase) {
        return;
    }
    // Passed on at each step, so a changed multiplier takes effect without rebuilding the chaser.
    _blendChaser.SetDeltaMultiplier(_blendChaserDeltaMultiplier);
    _blendChaser.ManualFixedUpdate();
    Move();
}

void TransformBlender::Jump(float value)
{
    _blendChaser.Sync(value);
    _blendChaser.ManualFixedUpdate();
    Move();
}

void TransformBlender::Move()
{
    // Copied before the reference checks, so CurrentBlendRate keeps up even when a transform is
    // missing.
    _currentBlendRate = _blendChaser.GetCurrentValue();
    engine::Transform* target = _targetTransform.Get();
    const engine::Transform* from = _fromTransform.Get();
    const engine::Transform* to = _toTransform.Get();
    if (target == nullptr || from == nullptr || to == nullptr) {
        return;
    }
    // Only the placement is clamped: at a rate of 1.2 the target sits exactly on the second
    // transform, while CurrentBlendRate still reports 1.2.
    const float t = std::clamp(_currentBlendRate, 0.0f, 1.0f);
    target->SetPosition(engine::Vector3::Lerp(from->Position(), to->Position(), t));
    target->SetRotation(engine::Quaternion::Lerp(from->Rotation(), to->Rotation(), t));
}

void TransformBlender::Fields(engine::FieldVisitor& v)
{
    v.Field("_fromTransform", _fromTransform);
    v.Field("_toTransform", _toTransform);
    v.Field("_targetTransform", _targetTransform);
    v.Field("_enabledChase", _enabledChase);
    v.Field("_blendChaserDeltaMultiplier", _blendChaserDeltaMultiplier);
    v.Field("_currentBlendRate", _currentBlendRate);
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::TransformBlender);
