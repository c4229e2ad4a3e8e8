#pragma once

#include <cstdint>

namespace engine {

// The device's vibration: the platform bridge's vibrator and the engine's own short
// handheld pulse.
class VibrationService {
public:
    virtual ~VibrationService() = default;

    virtual bool HasVibrator() const = 0;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // The platform's default pulse.
    virtual void Vibrate() = 0;

    virtual bool SupportsHandheldVibration() const = 0;
    virtual void HandheldVibrate() = 0;
};

} // namespace engine
