/*
 * Awake hooks the virtual camera onto two proxies and settles each proxy and its chaser on its
 * target; after that UpdateChasers moves the proxies in every physics step. A new target changes
 * only what a chaser aims at, while the camera keeps the same proxies, so a switch shows as a
 * glide and not a cut. Follow and look-at are independent pairs, and a pair lacking its target or
 * proxy is skipped.
 */
#include "game/behaviours/Camera/VirtualCameraController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Utilities {

namespace {

// The first component of the stage wins; null means the camera has none.
engine::PipelineComponent* StageOn(const engine::VirtualCamera& camera, engine::PipelineStage stage)
{
    for (engine::PipelineComponent* component : camera.GetComponents<engine::PipelineComponent>()) {
        if (component->Stage() == stage) {
            return component;
        }
    }
    return nullptr;
}

// The proxy at the target, and the chaser settled there.
void Place(TargetValueChaserV3& chaser, const engine::Ref<engine::Transform>& target,
           const engine::Ref<engine::Transform>& proxy)
{
    if (!target || !proxy) {
        return;
    }
    proxy->SetPosition(target->Position());
    // Without this the first chase would start from the chaser's old value and pull the proxy away
    // from the target.
    chaser.Sync(target->Position());
    chaser.ManualFixedUpdate();
}

} // namespace

void VirtualCameraController::Awake()
{
    ReportUnsetField(*this, _virtualCamera, "VirtualCameraController.Awake", "_virtualCamera");
    if (_virtualCamera) {
        _rigTransposer = StageOn(*_virtualCamera, engine::PipelineStage::Body);
        _rigComposer = StageOn(*_virtualCamera, engine::PipelineStage::Aim);
        // The camera gets the proxies, never the targets themselves; otherwise it would bypass the
        // chasers.
        _virtualCamera->Follow = _realFollowTarget;
        _virtualCamera->LookAt = _realLookAtTarget;
    }
    Place(_followPositionChaser, _followTarget, _realFollowTarget);
    Place(_lookAtPositionChaser, _lookAtTarget, _realLookAtTarget);
}

// Only the targets change here, so the proxies travel on at their own multipliers, and a later
// setter call can send them elsewhere.
void VirtualCameraController::Stop(engine::Transform* target)
{
    _followTarget = target;
    _lookAtTarget = target;
    _isLockedPosition = true;
}

void VirtualCameraController::UpdateChasers(bool /*flag*/)
{
    Chase(_followPositionChaser, _followChaserDeltaMultiplier, _followTarget, _realFollowTarget);
    Chase(_lookAtPositionChaser, _lookAtChaserDeltaMultiplier, _lookAtTarget, _realLookAtTarget);
}

void VirtualCameraController::Chase(TargetValueChaserV3& chaser, float multiplier,
                                    const engine::Ref<engine::Transform>& target,
                                    const engine::Ref<engine::Transform>& proxy)
{
    if (!target || !proxy) {
        return;
    }
    // Handed over in every step, so a changed multiplier field takes effect at the next one.
    chaser.SetDeltaMultiplier(multiplier);
    chaser.SetTargetValue(target->Position());
    chaser.ManualFixedUpdate();
    proxy->SetPosition(chaser.GetCurrentValue());
}

void VirtualCameraController::Fields(engine::FieldVisitor& v)
{
    v.Field("_virtualCamera", _virtualCamera);
    v.Field("_followTarget", _followTarget);
    v.Field("_lookAtTarget", _lookAtTarget);
    v.Field("_realFollowTarget", _realFollowTarget);
    v.Field("_realLookAtTarget", _realLookAtTarget);
    v.Field("_followChaserDeltaMultiplier", _followChaserDeltaMultiplier);
    v.Field("_lookAtChaserDeltaMultiplier", _lookAtChaserDeltaMultiplier);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::VirtualCameraController);
