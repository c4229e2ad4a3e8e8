/*
 * Feeds a list of goal and hint entries to the animator. Awake looks the animator up once, then
 * each IK callback walks the list and applies the entries whose goal target is set. The setters
 * only swap an entry's target, so a new one takes effect at the next update.
 */
#include "game/behaviours/HumanoidIKController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void HumanoidIKController::Awake()
{
    _animator = GetComponent<engine::Animator>();
    // A missing animator is only logged here; UpdateIK then returns early each time.
    if (!_animator.IsAlive()) {
        Utilities::LoggerProxy::LogError("[HumanoidIKController.Awake] " + Name() + ": _animator is not found");
    }
}

void HumanoidIKController::OnAnimatorIK(int /*layerIndex*/) { UpdateIK(); }

void HumanoidIKController::UpdateIK()
{
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        return;
    }
    for (const IKControlInfo& info : _ikControlInfos) {
        Apply(*animator, info);
    }
}

void HumanoidIKController::Apply(engine::Animator& animator, const IKControlInfo& info) const
{
    const engine::Transform* goal = info.IKGoalTarget.Get();
    // A skipped entry makes no animator calls at all, so its hint is skipped along with its goal.
    if (!info.AutoUpdateIKEnabled || goal == nullptr) {
        return;
    }
    animator.SetIKPositionWeight(info.AvatorIKGoal, info.PositionWeight);
    animator.SetIKRotationWeight(info.AvatorIKGoal, info.RotationWeight);
    animator.SetIKPosition(info.AvatorIKGoal, goal->Position());
    animator.SetIKRotation(info.AvatorIKGoal, goal->Rotation());
    // The hint is optional: without one the goal is still applied.
    if (const engine::Transform* hint = info.IKHintTarget.Get()) {
        animator.SetIKHintPositionWeight(info.AvatorIKHint, info.HintPositionWeight);
        animator.SetIKHintPosition(info.AvatorIKHint, hint->Position());
    }
}

void HumanoidIKController::SetIKTarget(engine::AvatarIKGoal goal, engine::Transform* target)
{
    for (IKControlInfo& info : _ikControlInfos) {
        // Later entries with the same goal keep their old target.
        if (info.AvatorIKGoal == goal) {
            info.IKGoalTarget = target;
            return;
        }
    }
}

void HumanoidIKController::SetIKHintTarget(engine::AvatarIKHint hint, engine::Transform* target)
{
    for (IKControlInfo& info : _ikControlInfos) {
        if (info.AvatorIKHint == hint) {
            info.IKHintTarget = target;
            return;
        }
    }
}

void HumanoidIKController::Fields(engine::FieldVisitor& v) { v.Field("_ikControlInfos", _ikControlInfos); }

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::HumanoidIKController);
