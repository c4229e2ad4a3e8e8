/*
 * Sets up three ragdoll controllers and a list of matched bones, then blends every entry on each
 * fixed step. Init has to succeed first: until then the list is empty and FixedUpdate does
 * nothing. The list is not among the visited fields, so only Init fills it, and a second call
 * appends to what is there.
 */
#include "game/behaviours/RagdollAnimationBlender.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/RagdollBlendSetup.h"
#include "game/behaviours/RagdollController.h"

namespace Utilities {

void RagdollAnimationBlender::Init()
{
    // Prepare runs this on each controller just before switching it, because EnabledRagdoll
    // reaches only bodies already collected.
    const auto collect = [](RagdollController& controller) { controller.Initialize(""); };
    if (!RagdollBlendSetup::Prepare(Name(), _visibleMeshRagdollController, _targetRagdollController,
                                    _targetAnimatorRagdollController, collect)) {
        return;
    }
    for (TransformSyncTargets& entry : TransformSyncTargets::CollectNamesakes(
             _visibleMeshBoneRoot.Get(), _targetRagdollBoneRoot.Get(), _targetAnimationBoneRoot.Get(), Name())) {
        _transformSyncTargets.push_back(entry);
    }
    // Has to follow Prepare, which has just made the visible bodies dynamic; this turns them
    // kinematic again. The target ragdoll is left out, so it keeps simulating.
    RagdollBlendSetup::MakeStill(*_visibleMeshRagdollController);
    RagdollBlendSetup::MakeStill(*_targetAnimatorRagdollController);
}

void RagdollAnimationBlender::FixedUpdate()
{
    for (const TransformSyncTargets& entry : _transformSyncTargets) {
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

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::RagdollAnimationBlender);
