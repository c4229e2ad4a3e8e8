#pragma once

#include "engine/camera/PipelineComponent.h"

namespace engine {

// An aim stage: points the camera straight at its look-at target, with the world up, at once.
class HardLookAt : public PipelineComponent {
public:
    PipelineStage Stage() const override { return PipelineStage::Aim; }
    void MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime) override;
};

} // namespace engine
