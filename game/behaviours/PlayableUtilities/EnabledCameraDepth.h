#pragma once

#include "engine/core/Behaviour.h"

namespace PlayableUtilities {

// Makes the camera on its own object render its depth for shaders too.
class EnabledCameraDepth : public engine::Behaviour {
protected:
    void Awake() override;
};

} // namespace PlayableUtilities
