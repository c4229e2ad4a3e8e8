/*
 * Each LateUpdate picks the virtual camera with the highest priority, updates its state and writes
 * the result to this object's transform and Camera. When the choice changes, a blend starts from
 * the last applied state, kept in shown_, and runs toward the new camera's live state.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

VirtualCamera* CameraBrain::ChooseLiveCamera()
{
    VirtualCamera* chosen = nullptr;
    // In enabling order, so on a tie the later one wins.
    for (VirtualCamera* camera : VirtualCamera::AllCameras()) {
        if (chosen == nullptr || camera->Priority >= chosen->Priority) {
            chosen = camera;
        }
    }
    return chosen;
}

void CameraBrain::SwitchTo(VirtualCamera* camera)
{
    active_ = camera;
    blend_.reset();
    // Starting from what was last shown means that interrupting a blend causes no jump. Before
    // anything has been shown there is nothing to ease from, so the first camera cuts in.
    if (shown_ && !m_DefaultBlend.IsCut()) {
        blend_.emplace(*shown_, m_DefaultBlend.m_Time);
    }
}

CameraState CameraBrain::BlendedState(const CameraState& target, bool blendJustStarted)
{
    if (!blend_) {
        return target;
    }
    // On the frame of the switch no time is added, so the blend opens exactly on its start state.
    if (!blendJustStarted) {
        blend_->Advance(Time::DeltaTime());
    }
    const CameraState blended = blend_->Blend(target);
    if (blend_->IsComplete()) {
        blend_.reset();
    }
    return blended;
}

float CameraBrain::OutputAspect() const
{
    const Camera* camera = GetComponent<Camera>();
    return camera != nullptr ? camera->View().Aspect() : 1.0f;
}

void CameraBrain::Apply(const CameraState& state)
{
    GetTransform()->SetPositionAndRotation(state.FinalPosition(), state.FinalOrientation());
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.Lens.FieldOfView;
        camera->nearClipPlane = state.Lens.NearClipPlane;
        camera->farClipPlane = state.Lens.FarClipPlane;
    }
    shown_ = state;
}

void CameraBrain::LateUpdate()
{
    VirtualCamera* chosen = ChooseLiveCamera();
    if (chosen == nullptr) {
        // shown_ is kept, so a camera that appears later eases in from the last view.
        active_.Reset();
        blend_.reset();
        return;
    }
    const bool switched = chosen != active_.Get();
    if (switched) {
        SwitchTo(chosen);
    }
    const CameraState& target = chosen->UpdateCameraState(OutputAspect(), Time::DeltaTime());
    Apply(BlendedState(target, switched));
}

} // namespace engine
