#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>

namespace Vornik::HyperCasual {

// The device's vibrator, at most one pulse of any kind every minInterval seconds of real
// time since start (the wall clock can step back and would silence it).
class Vibrator {
public:
    static constexpr double minInterval = 0.125;

    static Vibrator& Instance();

    bool Enabled() const { return enabled; }
    std::int32_t AndroidWeakDuration = 16;
    std::int32_t AndroidStrongDuration = 125;
    bool IosOldVibratorReplacementEnabled = false;
    bool IosHasOldVibrator = false;
    std::function<void(const std::exception&)> OnError;

    void VibrateWeak();
    void VibrateStrong();
    void VibrateDefault();
    void VibrateEngineApi();
    bool CheckInterval() const;
    void OnErrorInner(const std::exception& exception);

private:
    Vibrator();

    // Passes the pulse on when the interval allows, and remembers when.
    void Fire(const std::function<void()>& pulse);

    bool enabled;
    double lastFireTime = std::numeric_limits<double>::lowest();
};

} // namespace Vornik::HyperCasual
