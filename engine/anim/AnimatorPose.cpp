/*
 * Blends the sampled clips of an animator's layers and writes the result to transforms and float
 * fields. Begin resets the values to their defaults, AddLayer is called for each layer from the
 * lowest up, and Apply writes what was animated. Clips are bound on first use: their curves are
 * grouped by target, and a target keeps its index in targets_, which values_, animated_ and the
 * layer sums share. Positions, rotations, scales and fields all travel as a Vector4, so one blend
 * serves them all.
 */
#include "engine/anim/AnimatorPose.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

Vector4 AsVector(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

Quaternion AsRotation(const Vector4& v) { return Quaternion(v.x, v.y, v.z, v.w).Normalized(); }

// Curves of the same transform part share a key whatever their property text, so its components
// end up in one target. Fields are told apart by property.
std::string KeyOf(const AnimationClipCurve& curve, CurveChannel channel)
{
    const std::string property =
        channel.kind == CurveChannel::Kind::Field ? curve.property : "#" + std::to_string(static_cast<int>(channel.kind));
    return curve.path + '\n' + curve.component + '\n' + property;
}

float* FloatField(const GameObject& object, const AnimationClipCurve& curve, Ref<Component>& owner)
{
    const TypeRegistry::Entry* type = TypeRegistry::Find(curve.component);
    for (Component* component : object.Components()) {
        if (type != nullptr && type->isInstance(*component)) {
            // The owner is handed back with the raw pointer so that Apply can tell whether the
            // component still exists. Just the first component of the type is searched.
            owner = Ref<Component>(component);
            const FieldList fields(*component);
            const FieldSlot* slot = fields.Find(curve.property);
            return slot != nullptr ? slot->As<float>() : nullptr;
        }
    }
    return nullptr;
}

} // namespace

void AnimatorPose::Begin()
{
    values_.clear();
    for (const Target& target : targets_) {
        values_.push_back(target.defaultValue);
    }
    animated_.assign(targets_.size(), false);
}

void AnimatorPose::AddLayer(const std::vector<AnimatorLayerPlayer::ClipSample>& samples, float weight)
{
    if (weight <= 0.0f) {
        return;
    }
    for (const AnimatorLayerPlayer::ClipSample& sample : samples) {
        if (sample.clip != nullptr) {
            // Binding can add targets, so every clip is bound before the arrays below are sized.
            // The loop that sums then finds each binding ready and adds none.
            BindingOf(*sample.clip);
        }
    }
    for (std::size_t i = values_.size(); i < targets_.size(); ++i) {
        values_.push_back(targets_[i].defaultValue);
        animated_.push_back(false);
    }
    layerSums_.assign(targets_.size(), Vector4::zero);
    layerWeights_.assign(targets_.size(), 0.0f);
    for (const AnimatorLayerPlayer::ClipSample& sample : samples) {
        if (sample.clip == nullptr || sample.weight <= 0.0f) {
            continue;
        }
        for (const ClipTarget& clipTarget : BindingOf(*sample.clip)) {
            const auto t = static_cast<std::size_t>(clipTarget.target);
            layerSums_[t] += sample.weight * Sample(*sample.clip, clipTarget, sample.time);
            layerWeights_[t] += sample.weight;
        }
    }
    const float layerWeight = Clamp01(weight);
    for (std::size_t t = 0; t < targets_.size(); ++t) {
        if (layerWeights_[t] > 0.0f) {
            // Weight that no clip of the layer supplies goes to the default. If a clip at weight
            // 0.5 gives 4, the other lacks the target and the default is 2, the value is 0.5 * 4 +
            // 0.5 * 2 = 3.
            const Vector4 layerValue = layerSums_[t] + (1.0f - layerWeights_[t]) * targets_[t].defaultValue;
            // Blends over what the lower layers left; a layer weight of 1 replaces it.
            values_[t] = Vector4::LerpUnclamped(values_[t], layerValue, layerWeight);
            animated_[t] = true;
        }
    }
}

void AnimatorPose::Apply()
{
    for (std::size_t t = 0; t < values_.size(); ++t) {
        const Target& target = targets_[t];
        // Targets no layer touched this time are left alone, so other code can move them.
        if (!animated_[t]) {
            continue;
        }
        const Vector4& value = values_[t];
        Transform* transform = target.transform.Get();
        switch (target.kind) {
        case Kind::LocalPosition:
            if (transform != nullptr) {
                transform->SetLocalPosition(value);
            }
            break;
        case Kind::LocalRotation:
            // A blend can cancel out to zero, which has no direction to normalize; the transform
            // then keeps its rotation.
            if (transform != nullptr && value.SqrMagnitude() > 0.0f) {
                transform->SetLocalRotation(AsRotation(value));
            }
            break;
        case Kind::LocalScale:
            if (transform != nullptr) {
                transform->SetLocalScale(value);
            }
            break;
        case Kind::Field:
            // The field pointer aims into the component, so the owner must be checked before it is
            // used.
            if (target.owner.IsAlive() && target.field != nullptr) {
                *target.field = value.x;
            }
            break;
        }
    }
}

const std::vector<AnimatorPose::ClipTarget>& AnimatorPose::BindingOf(const AnimationClip& clip)
{
    // The binding is cached by the clip's instance id and stores curve indices, so a clip's curves
    // must keep their order once it has been used.
    const auto found = clipBindings_.find(clip.InstanceId());
    if (found != clipBindings_.end()) {
        return found->second;
    }
    std::vector<ClipTarget> binding;
    const std::vector<AnimationClipCurve>& curves = clip.Curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const int target = TargetOf(curves[i]);
        auto same = std::ranges::find(binding, target, &ClipTarget::target);
        if (same == binding.end()) {
            binding.push_back({target, {-1, -1, -1, -1}});
            same = binding.end() - 1;
        }
        // Each slot holds the curve for one channel, or -1. Curves 5 and 6 on channels 0 and 2 of
        // a target give {5, -1, 6, -1}. Of two curves on the same channel, the later one counts.
        same->curves[static_cast<std::size_t>(curves[i].Channel().index)] = static_cast<int>(i);
    }
    return clipBindings_.emplace(clip.InstanceId(), std::move(binding)).first->second;
}

int AnimatorPose::TargetOf(const AnimationClipCurve& curve)
{
    const auto [entry, added] = targetIndices_.try_emplace(KeyOf(curve, curve.Channel()), 0);
    if (added) {
        // The 0 was a placeholder; the real index is the place the new target is about to take.
        entry->second = static_cast<int>(targets_.size());
        targets_.push_back(Bind(curve));
    }
    return entry->second;
}

// Reads the default from the scene at the moment of binding, so it is the value the target had
// before this pose first wrote to it. A target that cannot be found is still returned and cached:
// Apply skips it, the warning is logged once, and the object is not looked for again.
AnimatorPose::Target AnimatorPose::Bind(const AnimationClipCurve& curve) const
{
    Target target{curve.Channel().kind, {}, {}, nullptr, Vector4::zero};
    Transform* root = root_.Get();
    Transform* transform = root == nullptr ? nullptr : (curve.path.empty() ? root : root->Find(curve.path));
    if (transform == nullptr) {
        if (root != nullptr) {
            Log::Warning("Animator on \"" + root->Name() + "\": no transform \"" + curve.path + "\" to animate");
        }
        return target;
    }
    target.transform = Ref<Transform>(transform);
    switch (target.kind) {
    case Kind::LocalPosition: target.defaultValue = transform->LocalPosition(); break;
    case Kind::LocalRotation: target.defaultValue = AsVector(transform->LocalRotation()); break;
    case Kind::LocalScale: target.defaultValue = transform->LocalScale(); break;
    case Kind::Field:
        target.field = FloatField(*transform->GetGameObject(), curve, target.owner);
        if (target.field == nullptr) {
            Log::Warning("Animator on \"" + root->Name() + "\": no float field \"" + curve.property + "\" of a " +
                         curve.component + " on \"" + curve.path + "\" to animate");
        } else {
            target.defaultValue.x = *target.field;
        }
        break;
    }
    return target;
}

Vector4 AnimatorPose::Sample(const AnimationClip& clip, const ClipTarget& clipTarget, float time) const
{
    const Target& target = targets_[static_cast<std::size_t>(clipTarget.target)];
    // Components without a curve keep the default, so a clip that moves just one axis leaves the
    // others in place.
    Vector4 value = target.defaultValue;
    for (std::size_t i = 0; i < clipTarget.curves.size(); ++i) {
        if (clipTarget.curves[i] >= 0) {
            value[static_cast<int>(i)] = clip.Curves()[static_cast<std::size_t>(clipTarget.curves[i])].curve.Evaluate(time);
        }
    }
    if (target.kind == Kind::LocalRotation) {
        // Blending quaternions component-wise needs them on the default's side.
        value = value.SqrMagnitude() > 0.0f ? value.Normalized() : target.defaultValue;
        // A quaternion and its negative are the same rotation. With a default of (0, 0, 0, 1), a
        // sample of (0, 0, 0, -1) blended equally with (0, 0, 0, 1) would otherwise add up to
        // zero.
        if (Vector4::Dot(value, target.defaultValue) < 0.0f) {
            value = -value;
        }
    }
    return value;
}

} // namespace engine
