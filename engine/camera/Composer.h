#pragma once

#include "engine/camera/PipelineComponent.h"

namespace engine {

// An aim stage: turns the camera, without roll, so that its look-at target sits at a point
// of the view.
class Composer : public PipelineComponent {
public:
    // Where the target sits, as a viewport point: 0..1 from the view's bottom-left.
    float m_ScreenX = 0.5f;
    float m_ScreenY = 0.5f;
    // Seconds to close all but 1% of a turn about the world up (horizontal) and about the
    // camera's right (vertical); 0 turns at once.
    float m_HorizontalDamping = 0.5f;
    float m_VerticalDamping = 0.5f;

    PipelineStage Stage() const override { return PipelineStage::Aim; }
    void MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime) override;

private:
    // Pitch and yaw (degrees, as Euler x and y) that put a target in that direction from the
    // camera at the screen point.
    Vector2 DesiredAngles(const Vector3& direction, const CameraState& state) const;
};

} // namespace engine
