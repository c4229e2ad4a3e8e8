#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/camera/LensSettings.h"
#include "engine/camera/PipelineStage.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A camera pose and lens for a CameraBrain to show. Each update runs a pipeline from the pose
// the camera was left at: the body stage on its object (a PipelineComponent placing it), then
// the aim stage (one turning it), each followed by the extensions; then the extensions once
// more for Finalize. The raw result is left in its transform. Without stages it keeps the
// pose of its transform.
class VirtualCamera : public Behaviour {
public:
    // The brain shows the live camera of highest priority.
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    LensSettings m_Lens;

    // Puts the camera at that pose at once; its stages go on from it, damping included, even
    // when the next update comes later or after the camera is enabled again.
    void ForceCameraPosition(const Vector3& position, const Quaternion& rotation);

    // Runs the pipeline. Damping is skipped (deltaTime -1 to the stages and extensions) when the
    // camera was neither updated in this or the previous frame nor forced since its last update.
    const CameraState& UpdateCameraState(float aspect, float deltaTime);
    // The result of the latest update.
    const CameraState& State() const { return state_; }

    // The active and enabled virtual cameras, in the order they became so.
    static const std::vector<VirtualCamera*>& AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr std::int64_t kNeverUpdated = -2;

    bool PreviousStateIsValid() const;
    void RunStage(PipelineStage stage, CameraState& state, float deltaTime);
    void InvokeExtensions(PipelineStage stage, CameraState& state, float deltaTime);

    CameraState state_;
    std::int64_t updatedFrame_ = kNeverUpdated;
    bool poseForced_ = false;
};

} // namespace engine
