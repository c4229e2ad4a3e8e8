/*
 * Drives a visible skeleton from a ragdoll and an animated skeleton. Init prepares the three
 * controllers, matches up the bones under the three roots and stills two of the bodies;
 * FixedUpdate then blends the stored entries at one shared rate.
 */
#include "game/behaviours/PlayableUtilities/RagdollAnimationBlender.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/PlayableUtilities/RagdollController.h"
#include "game/behaviours/RagdollBlendSetup.h"

namespace PlayableUtilities {

void RagdollAnimationBlender::Init()
{
    // The callback through which Prepare can have a controller's lists filled. Init clears them
    // first, so a controller whose Awake has already run does not end up with duplicates.
    const auto collect = [](RagdollController& controller) { controller.Init(); };
    // The controllers are dereferenced further down, which relies on this check having passed.
    if (!Utilities::RagdollBlendSetup::Prepare(Name(), _visibleMeshRagdollController, _targetRagdollController,
                                               _targetAnimatorRagdollController, collect)) {
        return;
    }
    for (TransformSyncTargets& entry : TransformSyncTargets::CollectNamesakes(
             _visibleMeshBoneRoot.Get(), _targetRagdollBoneRoot.Get(), _targetAnimationBoneRoot.Get(), Name())) {
        // Entries are appended without clearing the list, so Init is meant to be called once; a
        // second call would store the same bones again.
        _transformSyncTargets.push_back(entry);
    }
    // The target ragdoll is left out of this, so its bodies keep the state they had.
    Utilities::RagdollBlendSetup::MakeStill(*_visibleMeshRagdollController);
    Utilities::RagdollBlendSetup::MakeStill(*_targetAnimatorRagdollController);
    engine::Log::Message(std::to_string(_transformSyncTargets.size()));
}

void RagdollAnimationBlender::FixedUpdate()
{
    for (const TransformSyncTargets& entry : _transformSyncTargets) {
        // The rate is read on each step, so a change to it shows on the next one.
        entry.Blend(_blendRate);
    }
}

void RagdollAnimationBlender::Fields(engine::FieldVisitor& v)
{
    v.Field("_visibleMeshRagdollController", _visibleMeshRagdollController);
    v.Field("_visibleMeshBoneRoot", _visibleMeshBoneRoot);
    v.Field("_targetRagdollController", _targetRagdollController);
    v.Field("_targetRagdollBoneRoot", _targetRagdollBoneRoot);
    v.Field("_targetAnimator", _targetAnimator);
    v.Field("_targetAnimatorRagdollController", _targetAnimatorRagdollController);
    v.Field("_targetAnimationBoneRoot", _targetAnimationBoneRoot);
    v.Field("_blendRate", _blendRate);
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::RagdollAnimationBlender);
