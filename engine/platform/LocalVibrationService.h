#pragma once

#include <cstdint>

#include "engine/platform/CallCounter.h"
#include "engine/platform/VibrationService.h"

namespace engine {

// Vibration on a desktop: no vibrator and no handheld pulse unless set; every call is counted
// (Vibrate with or without a length, and HandheldVibrate), and the milliseconds asked for add up.
class LocalVibrationService final : public VibrationService {
public:
    bool HasVibrator() const override { return hasVibrator; }
    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate() override;
    bool SupportsHandheldVibration() const override { return supportsHandheld; }
    void HandheldVibrate() override;

    const CallCounter& Counter() const { return counter_; }
    std::int64_t TotalMilliseconds() const { return totalMilliseconds_; }

    bool hasVibrator = false;
    bool supportsHandheld = false;

private:
    CallCounter counter_;
    std::int64_t totalMilliseconds_ = 0;
};

} // namespace engine
