/*
 * Declares a component that drives an animator's limbs from a visited list of entries. Each entry
 * ties one goal, and optionally one bend hint, to transforms whose current pose is read on every
 * update. The animator's IK callback runs the update, which is also public so that other code can
 * run it.
 */
#pragma once

#include <vector>

#include "engine/anim/AnimatorIKReceiver.h"
#include "engine/anim/AvatarIKGoal.h"
#include "engine/anim/AvatarIKHint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace Game {

// Pulls the animator's limb goals and bend hints toward target transforms in each IK pass.
// Lives on the animator's object.
class HumanoidIKController : public engine::Behaviour, public engine::AnimatorIKReceiver {
public:
    static constexpr int IK_CONTROL_INFOS_SIZE = 4;

    // One limb's settings. An entry does nothing until IKGoalTarget is set, even when its hint
    // target is present.
    struct IKControlInfo {
        bool AutoUpdateIKEnabled = true;
        engine::AvatarIKGoal AvatorIKGoal = engine::AvatarIKGoal::LeftFoot;
        engine::Ref<engine::Transform> IKGoalTarget;
        // The weights start at 0 and the setters leave them alone, so setting a target does not
        // change them.
        float PositionWeight = 0.0f;
        float RotationWeight = 0.0f;
        engine::AvatarIKHint AvatorIKHint = engine::AvatarIKHint::LeftKnee;
        engine::Ref<engine::Transform> IKHintTarget;
        float HintPositionWeight = 0.0f;

        void Fields(engine::FieldVisitor& v)
        {
            v.Field("AutoUpdateIKEnabled", AutoUpdateIKEnabled);
            v.Field("AvatorIKGoal", AvatorIKGoal);
            v.Field("IKGoalTarget", IKGoalTarget);
            v.Field("PositionWeight", PositionWeight);
            v.Field("RotationWeight", RotationWeight);
            v.Field("AvatorIKHint", AvatorIKHint);
            v.Field("IKHintTarget", IKHintTarget);
            v.Field("HintPositionWeight", HintPositionWeight);
        }
    };

    // Applies the entries in list order; does nothing while no animator is held.
    void UpdateIK();
    // The first entry of that goal (or hint) follows target; nothing when none has it.
    void SetIKTarget(engine::AvatarIKGoal goal, engine::Transform* target);
    void SetIKHintTarget(engine::AvatarIKHint hint, engine::Transform* target);

    const std::vector<IKControlInfo>& IKControlInfos() const { return _ikControlInfos; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    void Apply(engine::Animator& animator, const IKControlInfo& info) const;

    // Order matters: the setters change the first match, and when two entries share a goal the
    // later one's values are set last.
    std::vector<IKControlInfo> _ikControlInfos;
    // Looked up in Awake and checked for null on each update.
    engine::Ref<engine::Animator> _animator;
};

} // namespace Game
