#pragma once

#include "engine/camera/PipelineComponent.h"

namespace engine {

// A body stage: keeps its follow target (a target group, or a single transform taken as a
// point) in the middle of the view, backing off along the camera's own view direction until
// the whole of the group's bounding sphere fits in m_GroupFramingSize of the narrower side of
// the view.
class FramingTransposer : public PipelineComponent {
public:
    // Above 0; taken as at least 0.01.
    float m_GroupFramingSize = 0.8f;
    // The camera comes no nearer the group's centre than this.
    float m_MinimumDistance = 1.0f;
    // Seconds to close all but 1% of a gap along the camera's right, up and forward.
    float m_XDamping = 1.0f;
    float m_YDamping = 1.0f;
    float m_ZDamping = 1.0f;

    PipelineStage Stage() const override { return PipelineStage::Body; }
    void MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime) override;

private:
    float FramingDistance(float radius, const CameraState& state) const;
};

} // namespace engine
