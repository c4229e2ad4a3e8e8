/*
 * Sends pulses to the platform's vibration service through one shared instance. The pulse methods
 * hand a lambda to Fire, which drops it when the last pulse is too recent.
 */
#include "game/hypercasual/Vibrator.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/Time.h"

namespace Vornik::HyperCasual {

namespace {

engine::VibrationService& Bridge() { return engine::PlatformServices::Vibration(); }

} // namespace

Vibrator& Vibrator::Instance()
{
    static Vibrator instance;
    return instance;
}

Vibrator::Vibrator() : enabled(Bridge().HasVibrator()) {}

void Vibrator::VibrateWeak()
{
    Fire([this] { Bridge().Vibrate(static_cast<std::int64_t>(AndroidWeakDuration)); });
}

void Vibrator::VibrateStrong()
{
    Fire([this] { Bridge().Vibrate(static_cast<std::int64_t>(AndroidStrongDuration)); });
}

void Vibrator::VibrateDefault()
{
    Fire([] { Bridge().Vibrate(); });
}

void Vibrator::VibrateEngineApi()
{
    // Tested before Fire, so an unsupported call does not use up the interval.
    if (!Bridge().SupportsHandheldVibration()) {
        return;
    }
    Fire([] { Bridge().HandheldVibrate(); });
}

bool Vibrator::CheckInterval() const
{
    // The lowest double as starting value lets the first pulse through. After a pulse at 10.0, one
    // at 10.1 is dropped and one at 10.125 passes.
    return engine::Time::RealTimeSinceStartAsDouble() - lastFireTime >= minInterval;
}

void Vibrator::OnErrorInner(const std::exception& exception)
{
    engine::Log::Exception(exception);
    if (OnError) {
        OnError(exception);
    }
}

void Vibrator::Fire(const std::function<void()>& pulse)
{
    if (!CheckInterval()) {
        return;
    }
    pulse();
    // Stamped after the pulse, so one that throws does not start the interval.
    lastFireTime = engine::Time::RealTimeSinceStartAsDouble();
}

} // namespace Vornik::HyperCasual
