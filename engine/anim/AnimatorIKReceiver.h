#pragma once

namespace engine {

// Mixed into a component on an animator's object (next to Behaviour) to take part in the
// animator's IK passes: each evaluation, once the pose is sampled, every layer with an IK pass
// calls OnAnimatorIK on the active and enabled receivers; the goals and hints they set on the
// animator are then solved.
class AnimatorIKReceiver {
protected:
    virtual ~AnimatorIKReceiver() = default;

    virtual void OnAnimatorIK(int layerIndex) = 0;

private:
    friend class Animator;
};

} // namespace engine
