#pragma once

#include "engine/camera/CameraExtension.h"

namespace Utilities::Scripts {

// Pins the camera's x coordinate once its pipeline has placed it.
class CameraRigAxisLock : public engine::CameraExtension {
public:
    float m_XPosition = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::PipelineStage stage,
                                   engine::CameraState& state, float deltaTime) override;
};

} // namespace Utilities::Scripts
