#pragma once

#include "engine/camera/PipelineComponent.h"
#include "engine/core/Vector3.h"

namespace engine {

// A body stage: keeps the camera at a world-space offset from its follow target.
class Transposer : public PipelineComponent {
public:
    Vector3 m_FollowOffset{0.0f, 0.0f, -10.0f};
    // Seconds to close all but 1% of a gap along each world axis; 0 follows rigidly.
    float m_XDamping = 1.0f;
    float m_YDamping = 1.0f;
    float m_ZDamping = 1.0f;

    PipelineStage Stage() const override { return PipelineStage::Body; }
    void MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime) override;
};

} // namespace engine
