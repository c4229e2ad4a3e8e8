#pragma once

#include "engine/camera/CameraState.h"
#include "engine/camera/PipelineStage.h"
#include "engine/core/Behaviour.h"

namespace engine {

class VirtualCamera;

// Adjusts the camera state of the virtual camera on the same object after each stage of its
// pipeline, while the extension is active and enabled. Extensions run in component order.
class CameraExtension : public Behaviour {
protected:
    friend class VirtualCamera;

    // deltaTime is negative when the camera has no previous pose to damp from.
    virtual void PostPipelineStageCallback(VirtualCamera& vcam, PipelineStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

} // namespace engine
