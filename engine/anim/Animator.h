#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AvatarIKGoal.h"
#include "engine/anim/AvatarIKHint.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/IKGoalState.h"
#include "engine/anim/IKHintState.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorLayerPlayer;
struct AnimatorRuntime;
struct LayerCallback;

// Plays a controller's state machines on the transforms below its object. Each evaluation (the
// frame loop's animation stage, after routines and before the late callbacks) runs, per layer:
// a requested play or the states' time, the animation events passed, the transitions, and the
// state behaviours' callbacks; then the layers' blended pose is written; then each layer with
// an IK pass calls OnAnimatorIK on the receivers on this object and solves the hand and foot
// goals on the humanoid bone map. A disabled animator is not evaluated: its pose and states
// hold. Parameters, layers and states come from the controller and start again when it
// changes. Misnamed parameters and states are logged as warnings, as the calls do nothing.
class Animator : public Behaviour {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    // Evaluates every active and enabled animator, in the order they were enabled.
    static void EvaluateAll(float deltaTime);

    // Registers a handler for the animation events called `functionName` that the animator on
    // the owner's object plays; it goes with the owner. Handlers run in registration order.
    static void AddEventHandler(Component* owner, std::string functionName, EventHandler handler);
    static void RemoveEventHandlers(const Component* owner, std::string_view functionName);

    AnimatorController* Controller() const { return controller_.Get(); }
    void SetController(AnimatorController* controller) { controller_ = controller; }

    // Scales the time of every state; 0 holds the pose while events and callbacks still run.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Plays the state at the next evaluation, on `layer` or (-1) the first layer that has it,
    // from normalizedTime; with the default, from its start unless it is playing already.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // Play from `seconds` into the state's clip (its normalized time scaled by the clip length;
    // a clip of length 0 starts at its start).
    void PlayInFixedTime(std::string_view stateName, int layer, float seconds);

    int LayerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // An empty name for a layer that is not there or has not started.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition that tests it fires, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // The transform the bone map gives for the bone, or null.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    const std::vector<HumanBone>& HumanBones() const { return humanBones_; }
    void SetHumanBones(std::vector<HumanBone> bones);

    // Goals and hints in world space, weights 0..1. They are cleared before each IK pass, so
    // set them in OnAnimatorIK.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);

    // The state behaviours this animator made from its controller.
    std::vector<StateMachineBehaviour*> GetBehaviours() const;
    template <class T>
    T* GetBehaviour() const
    {
        for (StateMachineBehaviour* behaviour : GetBehaviours()) {
            if (T* found = dynamic_cast<T*>(behaviour)) {
                return found;
            }
        }
        return nullptr;
    }

    // {"controller": {"asset": ...}, "humanBones": [{"bone": "Hips", "path": "Root/Hips"}]}
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimatorRuntime* Runtime() const;
    AnimatorParameters::Value* Parameter(std::string_view name, AnimatorControllerParameterType type) const;
    AnimatorLayerPlayer* Layer(int layer) const;
    // The layer that has the state (`layer`, or -1 for the first that has it) and the state's
    // index there; null after the warnings Play gives for a missing controller or state.
    AnimatorLayerPlayer* FindState(std::string_view stateName, int layer, int& state);
    void Evaluate(float deltaTime);
    // False once the animator is gone, disabled or bound to another controller.
    bool StillRunning(const AnimatorRuntime& runtime) const;
    bool Deliver(const AnimatorRuntime& runtime, int layer, const std::vector<LayerCallback>& due);
    bool DeliverEvent(const AnimatorRuntime& runtime, const AnimationEvent& event);
    bool RunIKPass(const AnimatorRuntime& runtime, int layer);
    void SolveIK();
    std::string Describe() const;

    Ref<AnimatorController> controller_;
    std::vector<HumanBone> humanBones_;
    float speed_ = 1.0f;
    mutable std::shared_ptr<AnimatorRuntime> runtime_;
    mutable std::array<Ref<Transform>, static_cast<std::size_t>(HumanBodyBones::LastBone)> boneCache_;
    std::array<IKGoalState, 4> ikGoals_;
    std::array<IKHintState, 4> ikHints_;
    std::set<std::string, std::less<>> eventsWithoutHandler_;
};

} // namespace engine
