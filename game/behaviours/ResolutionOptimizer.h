#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"

namespace Utilities {

// Chooses a target pixel density (as a render scale of the physical screen) and an
// anti-aliasing sample count from the average frame time of each level: up in quality above
// 55 frames a second, anti-aliasing down at 55 and below, density down below 24. It only
// computes them; whoever owns it hands them to the renderer and calls the level hooks.
class ResolutionOptimizer : public engine::Behaviour {
public:
    struct ResolutionSettings {
        float defaultTargetDpi = 250.0f;
        // The shortest allowed short side of the rendered picture, in pixels.
        int minVmin = 480;

        void Fields(engine::FieldVisitor& v);
    };

    // Sets the render scale for dpi and returns the density reached; msaa plays no part.
    float UpdateResolution(float dpi, int msaa);
    void OnLevelStart();
    void OnLevelEnd();
    void OnLevelFail();
    // One adaptation step from an average frame time in milliseconds.
    void TryChangeResolution(float avgFrameTime);

    float RenderScale() const { return renderScale; }
    float TargetDpi() const { return _targetDpi; }
    int Msaa() const { return _msaa; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // Seconds and frames since OnLevelStart; no step when no frame has passed.
    void AdaptToLevel(const char* label);

    bool _autoChangeResolutionEnabled = true;
    ResolutionSettings resolutionSettings;
    float renderScale = 1.0f;
    engine::DateTime levelStartTime;
    std::int64_t levelStartFrame = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    float physicalDpi = 0.0f;
    int _msaa = 1;
    float _targetDpi = 0.0f;
};

} // namespace Utilities
