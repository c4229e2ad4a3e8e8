#pragma once

namespace Vornik::HyperCasual {

// Haptic pulses behind the player's vibration setting.
class IVibrator {
public:
    virtual bool HasVibrator() = 0;
    virtual bool VibrationEnabled() const = 0;
    virtual void SetEnableVibration(bool enabled) = 0;
    virtual void VibrateWeak() = 0;
    virtual void VibrateStrong() = 0;

protected:
    ~IVibrator() = default;
};

} // namespace Vornik::HyperCasual
