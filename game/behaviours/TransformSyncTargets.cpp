/*
 * Matches the bones of three skeletons by name and mixes two of the poses into the third.
 * CollectNamesakes does the name search once and returns a list of entries; Blend then works on
 * one entry without searching again. Entries hold references to the transforms, and an entry with
 * a lost transform is passed over in silence.
 */
#include "game/behaviours/TransformSyncTargets.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

namespace {

// Takes the first exact match in the order the engine lists the transforms, so names should be
// unique within a skeleton. It scans the whole hierarchy for each bone, which suits setup better
// than every frame.
engine::Transform* FindNamesake(engine::Transform* root, const std::string& name)
{
    for (engine::Transform* transform : root->GetComponentsInChildren<engine::Transform>()) {
        if (transform->Name() == name) {
            return transform;
        }
    }
    return nullptr;
}

} // namespace

TransformSyncTargets::TransformSyncTargets(engine::Transform* targetTransform, engine::Transform* ragdollTransform,
                                           engine::Transform* animationTransform)
    : TargetTransform(targetTransform), RagdollTransform(ragdollTransform), AnimationTransform(animationTransform)
{
}

std::vector<TransformSyncTargets> TransformSyncTargets::CollectNamesakes(engine::Transform* targetRoot,
                                                                         engine::Transform* ragdollRoot,
                                                                         engine::Transform* animationRoot,
                                                                         std::string_view owner)
{
    std::vector<TransformSyncTargets> entries;
    if (targetRoot == nullptr || ragdollRoot == nullptr || animationRoot == nullptr) {
        LoggerProxy::LogError("[RagdollAnimationBlender.Init] " + std::string(owner) + ": a bone root is not set");
        return entries;
    }
    // The roots are paired directly, so their names may differ. The loop below meets the target
    // root again: it yields a second entry if both sources hold its name, and an error otherwise.
    entries.emplace_back(targetRoot, ragdollRoot, animationRoot);
    for (engine::Transform* transform : targetRoot->GetComponentsInChildren<engine::Transform>()) {
        engine::Transform* ragdoll = FindNamesake(ragdollRoot, transform->Name());
        engine::Transform* animation = FindNamesake(animationRoot, transform->Name());
        if (ragdoll == nullptr || animation == nullptr) {
            // When both namesakes are lacking, only the ragdoll side is named in the message.
            LoggerProxy::LogError("[RagdollAnimationBlender.Init] " + std::string(owner) + ": " + transform->Name() +
                                  " has no namesake under " +
                                  (ragdoll == nullptr ? "_targetRagdollBoneRoot" : "_targetAnimationBoneRoot"));
            continue;
        }
        entries.emplace_back(transform, ragdoll, animation);
    }
    return entries;
}

void TransformSyncTargets::Blend(float rate) const
{
    engine::Transform* target = TargetTransform.Get();
    const engine::Transform* ragdoll = RagdollTransform.Get();
    const engine::Transform* animation = AnimationTransform.Get();
    if (target == nullptr || ragdoll == nullptr || animation == nullptr) {
        return;
    }
    // A rate outside 0 to 1 stops at the nearer source: 1.5 acts as 1. At 0.25, a ragdoll x of 0
    // and an animation x of 4 give 1.
    const float t = std::clamp(rate, 0.0f, 1.0f);
    // These are world poses, and moving a parent carries its children along, so a parent's entry
    // has to be blended before those of its children.
    target->SetPosition(engine::Vector3::Lerp(ragdoll->Position(), animation->Position(), t));
    target->SetRotation(engine::Quaternion::Slerp(ragdoll->Rotation(), animation->Rotation(), t));
}

} // namespace Utilities
