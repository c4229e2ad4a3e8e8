#pragma once

#include "engine/camera/CameraState.h"
#include "engine/camera/PipelineStage.h"
#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

// One stage of the virtual camera on the same object: it places the camera (body) or turns
// it (aim). A stage keeps no state of its own: it moves on from the pose in the state,
// which is the pose the camera was left at.
class PipelineComponent : public Component {
public:
    virtual PipelineStage Stage() const = 0;
    // A negative deltaTime means there is no previous pose to damp from: go all the way.
    virtual void MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime) = 0;
};

} // namespace engine
