#pragma once

#include "engine/core/Behaviour.h"

namespace Utilities {

// Averages the frame rate over each interval of scaled time and shows it as a whole number.
class FPSCounter : public engine::Behaviour {
public:
    float updateInterval = 0.5f;

    // 0 until the first interval has passed.
    int FPS() const { return fpsInt; }

protected:
    void Start() override;
    void Update() override;

private:
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    float fps = 0.0f;
    int fpsInt = 0;
};

} // namespace Utilities
