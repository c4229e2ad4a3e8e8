/*
 * Runs the stages over a fresh state seeded from the transform, then stores the raw pose back
 * there as the start of the next update. Whether stages may damp depends on the frame of the
 * latest update, or on a pose forced since.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraExtension.h"
#include "engine/camera/PipelineComponent.h"
#include "engine/render/EnabledComponents.h"
#include "engine/time/Time.h"

namespace engine {

const std::vector<VirtualCamera*>& VirtualCamera::AllCameras()
{
    return EnabledComponents<VirtualCamera>::Items();
}

void VirtualCamera::OnEnable()
{
    EnabledComponents<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable()
{
    EnabledComponents<VirtualCamera>::Remove(this);
}

void VirtualCamera::ForceCameraPosition(const Vector3& position, const Quaternion& rotation)
{
    GetTransform()->SetPositionAndRotation(position, rotation);
    // Lets State() show the forced pose before the next update, which itself starts from the
    // transform.
    state_.RawPosition = position;
    state_.RawOrientation = rotation;
    poseForced_ = true;
}

bool VirtualCamera::PreviousStateIsValid() const
{
    // The initial -2 fails this even on frame 0, where the bound is -1.
    return poseForced_ || updatedFrame_ >= Time::FrameCount() - 1;
}

const CameraState& VirtualCamera::UpdateCameraState(float aspect, float deltaTime)
{
    const float stageDelta = PreviousStateIsValid() ? deltaTime : -1.0f;
    CameraState state;
    state.Lens = m_Lens;
    state.Aspect = aspect;
    state.RawPosition = GetTransform()->Position();
    state.RawOrientation = GetTransform()->Rotation();
    RunStage(PipelineStage::Body, state, stageDelta);
    RunStage(PipelineStage::Aim, state, stageDelta);
    InvokeExtensions(PipelineStage::Finalize, state, stageDelta);
    // Leaves the corrections out: written here, they would be the next update's starting pose and
    // shakes would pile up.
    GetTransform()->SetPositionAndRotation(state.RawPosition, state.RawOrientation);
    state_ = state;
    updatedFrame_ = Time::FrameCount();
    poseForced_ = false;
    return state_;
}

void VirtualCamera::RunStage(PipelineStage stage, CameraState& state, float deltaTime)
{
    for (PipelineComponent* component : GetComponents<PipelineComponent>()) {
        if (component->Stage() == stage) {
            component->MutateCameraState(*this, state, deltaTime);
            // The first component found for a stage wins; extensions run even when there is none.
            break;
        }
    }
    InvokeExtensions(stage, state, deltaTime);
}

void VirtualCamera::InvokeExtensions(PipelineStage stage, CameraState& state, float deltaTime)
{
    for (CameraExtension* extension : GetComponents<CameraExtension>()) {
        if (extension->IsActiveAndEnabled()) {
            extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
        }
    }
}

} // namespace engine
