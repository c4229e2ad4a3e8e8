#pragma once

#include "engine/core/Behaviour.h"

namespace Vornik::HyperCasual {

// The hub's render-quality tuning.
class ResolutionSettings : public engine::Behaviour {
public:
    float defaultUrpDpi = 250.0f;
    float resolutionUpdateTimeThreshold = 8.0f;

    float ApplyResolution(float dpi, int msaa, bool shadowCascadeEnabled);
    void TryChangeResolution(double avgFrameTime, bool downOnly);
    void ApplyOpaqueTextureSetting();
};

} // namespace Vornik::HyperCasual
