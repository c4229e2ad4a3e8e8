/*
 * Steps each enabled animator through its controller's state machines, calls game code for what
 * happened on the way, and writes the resulting pose and IK to the transforms. EvaluateAll walks a
 * copy of the enabled list that OnEnable and OnDisable maintain, and Evaluate does one animator's
 * pass: advance and deliver layer by layer, blend, then IK. Runtime builds the playing state from
 * the controller on first use, and the parameter, layer and state calls all go through it. Game
 * code may disable, destroy or rebind the animator, so StillRunning is asked after each callback
 * and a false result ends the pass. Event handlers sit in one list shared by all animators and are
 * matched by game object and name.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorIKReceiver.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/CallGameCode.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"

PENMARROW_REGISTER_COMPONENT(engine::Animator);

namespace engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Held by shared_ptr so that the copy of the list in DeliverEvent keeps a handler alive while it
// runs, even if that handler removes itself.
struct RegisteredHandler {
    Ref<Component> owner;
    std::string functionName;
    Animator::EventHandler handler;
};

// Never freed, so components that go during static destruction can still leave.
std::vector<std::shared_ptr<RegisteredHandler>>& Handlers()
{
    static auto* handlers = new std::vector<std::shared_ptr<RegisteredHandler>>();
    return *handlers;
}

// Kept in the order of enabling, which is the order of evaluation. Like the handler list it is
// never freed, so an animator disabled during static destruction still finds it.
std::vector<Ref<Animator>>& EnabledAnimators()
{
    static auto* animators = new std::vector<Ref<Animator>>();
    return *animators;
}

// The bones of each goal's limb, indexed like AvatarIKGoal; each hint shares its goal's index.
struct Limb {
    HumanBodyBones upper;
    HumanBodyBones middle;
    HumanBodyBones end;
};
// The row order has to match the numbering of AvatarIKGoal, because SolveIK uses one index for
// this table, ikGoals_ and ikHints_.
constexpr std::array<Limb, 4> limbs{{
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
}};

// A negative enumerator turns into a huge index, so a single upper bound check rejects it too.
template <class E>
std::size_t IndexOf(E value)
{
    return static_cast<std::size_t>(value);
}

const char* TypeName(ParameterType type)
{
    switch (type) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
    }
    return "?";
}

} // namespace

void Animator::EvaluateAll(float deltaTime)
{
    // Animators destroyed by the callbacks stay in memory until the pass is over.
    const CallbackScope scope;
    // A copy, because callbacks can enable or disable animators and so change the list during the
    // walk. One enabled during the pass waits for the next one; one disabled before its turn is
    // skipped by the check below.
    const std::vector<Ref<Animator>> animators = EnabledAnimators();
    for (const Ref<Animator>& each : animators) {
        Animator* animator = each.Get();
        if (animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Evaluate(deltaTime);
        }
    }
}

void Animator::AddEventHandler(Component* owner, std::string functionName, EventHandler handler)
{
    if (owner == nullptr || !handler) {
        throw ProgrammingError("Animator::AddEventHandler needs an owner and a handler");
    }
    // Clears out entries whose owner has gone without removing its handlers, so the list does not
    // keep growing.
    std::erase_if(Handlers(), [](const auto& registered) { return !registered->owner.IsAlive(); });
    Handlers().push_back(std::make_shared<RegisteredHandler>(
        RegisteredHandler{Ref<Component>(owner), std::move(functionName), std::move(handler)}));
}

void Animator::RemoveEventHandlers(const Component* owner, std::string_view functionName)
{
    // Takes out every registration of this owner under this name, duplicates included, and sweeps
    // dead owners along the way.
    std::erase_if(Handlers(), [&](const auto& registered) {
        return !registered->owner.IsAlive() ||
               (registered->owner.Get() == owner && registered->functionName == functionName);
    });
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    int state = -1;
    if (AnimatorLayerPlayer* player = FindState(stateName, layer, state)) {
        player->RequestPlay(state, normalizedTime);
    }
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float seconds)
{
    int state = -1;
    if (AnimatorLayerPlayer* player = FindState(stateName, layer, state)) {
        const float length = player->StateLength(state);
        // 0.5 seconds into a 2 second clip gives 0.25. A length of 0 would divide by zero, so it
        // starts at 0 instead.
        player->RequestPlay(state, length > 0.0f ? seconds / length : 0.0f);
    }
}

AnimatorLayerPlayer* Animator::FindState(std::string_view stateName, int layer, int& state)
{
    AnimatorRuntime* runtime = Runtime();
    if (runtime == nullptr) {
        Log::Warning(Describe() + " has no controller to play \"" + std::string(stateName) + "\" on");
        return nullptr;
    }
    const int count = static_cast<int>(runtime->layers.size());
    // One loop serves both cases: a negative layer scans from 0 and stops at the first match,
    // while layer 2 gets a single round. A layer at or beyond the count gets none and falls
    // through to the warning.
    for (int each = layer < 0 ? 0 : layer; each < count && (layer < 0 || each == layer); ++each) {
        AnimatorLayerPlayer& player = runtime->layers[static_cast<std::size_t>(each)];
        state = player.Layer().StateIndex(stateName);
        if (state >= 0) {
            return &player;
        }
    }
    Log::Warning(Describe() + ": no state \"" + std::string(stateName) + "\"" +
                 (layer < 0 ? std::string() : " on layer " + std::to_string(layer)));
    return nullptr;
}

int Animator::LayerCount() const
{
    const AnimatorRuntime* runtime = Runtime();
    return runtime == nullptr ? 0 : static_cast<int>(runtime->layers.size());
}

float Animator::GetLayerWeight(int layer) const
{
    const AnimatorLayerPlayer* player = Layer(layer);
    // An unknown layer reads as 0 without a warning, which the caller cannot tell from a layer
    // whose weight is 0.
    return player == nullptr ? 0.0f : player->Weight();
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (AnimatorLayerPlayer* player = Layer(layer)) {
        player->SetWeight(weight);
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    const AnimatorLayerPlayer* player = Layer(layer);
    return player == nullptr ? AnimatorStateInfo{} : player->CurrentStateInfo();
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    const AnimatorLayerPlayer* player = Layer(layer);
    return player == nullptr ? AnimatorStateInfo{} : player->NextStateInfo();
}

bool Animator::IsInTransition(int layer) const
{
    const AnimatorLayerPlayer* player = Layer(layer);
    return player != nullptr && player->InTransition();
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (auto* parameter = Parameter(name, ParameterType::Float)) {
        parameter->floatValue = value;
    }
}

float Animator::GetFloat(std::string_view name) const
{
    const auto* parameter = Parameter(name, ParameterType::Float);
    // A missing parameter and one of another type both read as 0, after the warning from
    // Parameter.
    return parameter == nullptr ? 0.0f : parameter->floatValue;
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (auto* parameter = Parameter(name, ParameterType::Int)) {
        parameter->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const
{
    const auto* parameter = Parameter(name, ParameterType::Int);
    return parameter == nullptr ? 0 : parameter->intValue;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (auto* parameter = Parameter(name, ParameterType::Bool)) {
        parameter->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    const auto* parameter = Parameter(name, ParameterType::Bool);
    return parameter != nullptr && parameter->boolValue;
}

void Animator::SetTrigger(std::string_view name)
{
    // Triggers share boolValue with bools; only the type check in Parameter keeps them apart, so
    // SetBool on a trigger's name warns and changes nothing.
    if (auto* parameter = Parameter(name, ParameterType::Trigger)) {
        parameter->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (auto* parameter = Parameter(name, ParameterType::Trigger)) {
        parameter->boolValue = false;
    }
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const
{
    const std::size_t index = IndexOf(bone);
    // The cache has LastBone entries, so LastBone itself and anything beyond it have no slot.
    if (index >= boneCache_.size()) {
        return nullptr;
    }
    // A slot that gives null falls through to the search. A failed search therefore is not
    // remembered and runs again on the next call, which lets a bone that appears later be found.
    if (Transform* cached = boneCache_[index].Get()) {
        return cached;
    }
    const auto entry = std::ranges::find(humanBones_, bone, &HumanBone::bone);
    if (entry == humanBones_.end()) {
        return nullptr;
    }
    // An empty path stands for the animator's own transform.
    Transform* found = entry->path.empty() ? GetTransform() : GetTransform()->Find(entry->path);
    boneCache_[index] = Ref<Transform>(found);
    return found;
}

void Animator::SetHumanBones(std::vector<HumanBone> bones)
{
    humanBones_ = std::move(bones);
    // The cached transforms came from the old map, and GetBoneTransform would go on returning them
    // if they stayed.
    boneCache_ = {};
}

// at() throws std::out_of_range for a goal outside the four, here and in the other IK setters.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { ikGoals_.at(IndexOf(goal)).position = position; }

void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation)
{
    ikGoals_.at(IndexOf(goal)).rotation = rotation;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight)
{
    // Weights are limited on entry, so 1.5 is stored as 1 and SolveIK can treat 0 as off.
    ikGoals_.at(IndexOf(goal)).positionWeight = Clamp01(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight)
{
    ikGoals_.at(IndexOf(goal)).rotationWeight = Clamp01(weight);
}

void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position)
{
    ikHints_.at(IndexOf(hint)).position = position;
}

void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight)
{
    ikHints_.at(IndexOf(hint)).positionWeight = Clamp01(weight);
}

// Ordered by layer, then by state. The runtime owns the behaviours, so the pointers must not be
// kept past a change of controller. The call builds the runtime if there is none yet.
std::vector<StateMachineBehaviour*> Animator::GetBehaviours() const
{
    std::vector<StateMachineBehaviour*> found;
    if (const AnimatorRuntime* runtime = Runtime()) {
        for (const AnimatorLayerPlayer& layer : runtime->layers) {
            for (std::size_t state = 0; state < layer.Layer().states.size(); ++state) {
                for (const auto& behaviour : layer.Behaviours(static_cast<int>(state))) {
                    found.push_back(behaviour.get());
                }
            }
        }
    }
    return found;
}

// Only the controller and the bone map are visited; speed, parameter values and layer weights are
// runtime state and not among the fields.
void Animator::Fields(FieldVisitor& v)
{
    v.Field("controller", controller_);
    v.Field("humanBones", humanBones_);
}

void Animator::OnEnable() { EnabledAnimators().emplace_back(this); }

void Animator::OnDisable()
{
    std::erase_if(EnabledAnimators(), [this](const Ref<Animator>& each) { return !each.IsAlive() || each.Get() == this; });
}

// Const because getters need it too, though it may build or drop the mutable runtime_. The
// controller is compared by reference, so assigning the same one again keeps states and
// parameters, while another one starts afresh at the next call. Without a controller the runtime
// is released and the result is null.
AnimatorRuntime* Animator::Runtime() const
{
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr) {
        runtime_.reset();
    } else if (!runtime_ || !(runtime_->controller == controller_)) {
        runtime_ = std::make_shared<AnimatorRuntime>(*controller, *GetTransform());
    }
    return runtime_.get();
}

AnimatorParameters::Value* Animator::Parameter(std::string_view name, AnimatorControllerParameterType type) const
{
    AnimatorRuntime* runtime = Runtime();
    AnimatorParameters::Value* parameter = runtime == nullptr ? nullptr : runtime->parameters.Find(name);
    // A parameter of another type counts as missing: SetFloat on an int parameter warns and leaves
    // the value alone.
    if (parameter == nullptr || parameter->type != type) {
        Log::Warning(Describe() + ": no " + TypeName(type) + " parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    return parameter;
}

// Returns null without a warning for an index out of range. The pointer leads into the runtime's
// layers, so do not hold it across a call into game code, which may replace the runtime.
AnimatorLayerPlayer* Animator::Layer(int layer) const
{
    AnimatorRuntime* runtime = Runtime();
    if (runtime == nullptr || layer < 0 || layer >= static_cast<int>(runtime->layers.size())) {
        return nullptr;
    }
    return &runtime->layers[static_cast<std::size_t>(layer)];
}

void Animator::Evaluate(float deltaTime)
{
    // Called for its effect: it brings runtime_ in line with the current controller before the
    // copy below is taken.
    Runtime();
    // Held here, so callbacks that change the controller leave this pass's state machines intact.
    const std::shared_ptr<AnimatorRuntime> runtime = runtime_;
    if (!runtime) {
        return;
    }
    std::vector<LayerCallback> due;
    for (std::size_t layer = 0; layer < runtime->layers.size(); ++layer) {
        due.clear();
        // Each layer's callbacks are delivered before the next layer advances, so a parameter set
        // by a callback of layer 0 is already seen by layer 1 in the same pass. At speed 0.5 a
        // delta of 0.02 advances the layer by 0.01.
        runtime->layers[layer].Advance(deltaTime * speed_, runtime->parameters, due);
        if (!Deliver(*runtime, static_cast<int>(layer), due)) {
            return;
        }
    }
    // The pose is written only after every layer has delivered its callbacks; a pass cut short
    // above leaves the transforms as they were.
    runtime->pose.Begin();
    for (const AnimatorLayerPlayer& layer : runtime->layers) {
        runtime->pose.AddLayer(layer.Samples(), layer.Weight());
    }
    runtime->pose.Apply();
    for (std::size_t layer = 0; layer < runtime->layers.size(); ++layer) {
        // IK comes after Apply because it bends the limbs from the pose just written. With several
        // IK layers, each later one starts from the result of the one before.
        if (runtime->layers[layer].Layer().ikPass && !RunIKPass(*runtime, static_cast<int>(layer))) {
            return;
        }
    }
}

bool Animator::StillRunning(const AnimatorRuntime& runtime) const
{
    // The address is a sound identity here because Evaluate holds the old runtime for the whole
    // pass, so a new one cannot be given the same address.
    return !IsDestroyed() && IsActiveAndEnabled() && runtime_.get() == &runtime;
}

// Calls the callbacks in the order Advance queued them. False means the animator may no longer be
// used for this pass, and Evaluate returns at once.
bool Animator::Deliver(const AnimatorRuntime& runtime, int layer, const std::vector<LayerCallback>& due)
{
    using Kind = LayerCallback::Kind;
    using Callback = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&, int);
    for (const LayerCallback& callback : due) {
        if (callback.kind == Kind::Event) {
            if (!DeliverEvent(runtime, callback.event)) {
                return false;
            }
            continue;
        }
        // Any kind that is not an event, an enter or an exit is delivered as an update.
        const Callback method = callback.kind == Kind::StateEnter  ? &StateMachineBehaviour::OnStateEnter
                                : callback.kind == Kind::StateExit ? &StateMachineBehaviour::OnStateExit
                                                                   : &StateMachineBehaviour::OnStateUpdate;
        for (const auto& behaviour : runtime.layers[static_cast<std::size_t>(layer)].Behaviours(callback.state)) {
            CallGameCode([&] { ((*behaviour).*method)(*this, callback.info, layer); });
            if (!StillRunning(runtime)) {
                return false;
            }
        }
    }
    return true;
}

bool Animator::DeliverEvent(const AnimatorRuntime& runtime, const AnimationEvent& event)
{
    // A copy, because handlers may add or remove handlers. One added during delivery first hears
    // the next event; one removed during delivery still gets this one if its owner is alive.
    const std::vector<std::shared_ptr<RegisteredHandler>> handlers = Handlers();
    bool handled = false;
    for (const auto& registered : handlers) {
        // Looked up for each entry in turn, since an earlier handler may have destroyed this
        // owner.
        const Component* owner = registered->owner.Get();
        if (owner == nullptr || owner->GetGameObject() != GetGameObject() ||
            registered->functionName != event.functionName) {
            continue;
        }
        handled = true;
        CallGameCode([&] { registered->handler(event); });
        if (!StillRunning(runtime)) {
            return false;
        }
    }
    // insert reports true only for a new name, so an event that fires every loop warns once per
    // animator. The order of the test matters: names that were handled are not put in the set.
    if (!handled && eventsWithoutHandler_.insert(event.functionName).second) {
        Log::Warning(Describe() + ": no handler for the animation event \"" + event.functionName + "\"");
    }
    return true;
}

bool Animator::RunIKPass(const AnimatorRuntime& runtime, int layer)
{
    // Only the weights are cleared; positions and rotations keep their last values. A goal that no
    // receiver sets in this pass stays at weight 0 and is skipped by SolveIK.
    for (IKGoalState& goal : ikGoals_) {
        goal.positionWeight = 0.0f;
        goal.rotationWeight = 0.0f;
    }
    for (IKHintState& hint : ikHints_) {
        hint.positionWeight = 0.0f;
    }
    // Gathered as references before any call, because a receiver may add or remove components
    // while the object's own list would be walked.
    std::vector<Ref<Component>> receivers;
    for (Component* component : GetGameObject()->Components()) {
        if (dynamic_cast<AnimatorIKReceiver*>(component) != nullptr) {
            receivers.emplace_back(component);
        }
    }
    for (const Ref<Component>& each : receivers) {
        Component* component = each.Get();
        // dynamic_cast on null gives null, so this may come before the null check. A receiver that
        // is not a Behaviour has no enabled state and is called regardless.
        const auto* behaviour = dynamic_cast<const Behaviour*>(component);
        if (component == nullptr || (behaviour != nullptr && !behaviour->IsActiveAndEnabled())) {
            continue;
        }
        CallGameCode([&] { dynamic_cast<AnimatorIKReceiver*>(component)->OnAnimatorIK(layer); });
        if (!StillRunning(runtime)) {
            return false;
        }
    }
    // Runs once after all receivers, so where two of them set the same goal the later one wins.
    SolveIK();
    return true;
}

void Animator::SolveIK()
{
    for (std::size_t goal = 0; goal < limbs.size(); ++goal) {
        const IKGoalState& state = ikGoals_[goal];
        // Either weight is enough to solve the limb. A hint weight alone is not: hints only take
        // part when their goal is active.
        if (state.positionWeight <= 0.0f && state.rotationWeight <= 0.0f) {
            continue;
        }
        Transform* upper = GetBoneTransform(limbs[goal].upper);
        Transform* middle = GetBoneTransform(limbs[goal].middle);
        Transform* end = GetBoneTransform(limbs[goal].end);
        // A limb with any of its three bones unmapped is left in its animated pose, without a
        // warning.
        if (upper != nullptr && middle != nullptr && end != nullptr) {
            TwoBoneIK::Solve(*upper, *middle, *end, state, ikHints_[goal]);
        }
    }
}

std::string Animator::Describe() const { return "Animator on \"" + Name() + "\""; }

} // namespace engine
