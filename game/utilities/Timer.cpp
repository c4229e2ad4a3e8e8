/*
 * Advances a run from minus the delay up to the duration. Both update methods feed Step, which
 * sums deltas or takes clock differences against _prevTime, then either reports progress or
 * completes the run. Start resets the state Step reads.
 */
#include "game/utilities/Timer.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/time/Time.h"

namespace Utilities {

void Timer::Start(float t)
{
    // Negated so that a NaN also falls back to the physics clock.
    if (!(t > 0.0f)) {
        t = engine::Time::PhysicsTime();
    }
    _prevTime = t;
    _rate = -1.0f;
    _startTime = t;
    OnStarted.Raise();
    _elapsedTime = -_delay;
}

void Timer::Stop()
{
    _rate = -1.0f;
    // Makes IsStarted false, so later steps return at once.
    _startTime = -std::numeric_limits<float>::infinity();
}

bool Timer::ManualUpdate(const UpdateCallback& onUpdate, const CompletedCallback& onCompleted)
{
    const float delta = _useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    return Step(engine::Time::FrameTime(), delta, onUpdate, onCompleted);
}

bool Timer::ManualFixedUpdate(const UpdateCallback& onUpdate, const CompletedCallback& onCompleted)
{
    return Step(engine::Time::PhysicsTime(), engine::Time::FixedStep(), onUpdate, onCompleted);
}

float Timer::Rate() const
{
    // A zero duration with no progress yet gives a rate that is not a number.
    return std::isnan(_rate) ? 0.0f : engine::Clamp01(_rate);
}

bool Timer::Step(float clock, float accumulatedDelta, const UpdateCallback& onUpdate,
                 const CompletedCallback& onCompleted)
{
    if (!IsStarted() || IsCompleted()) {
        return false;
    }
    if (_isAccMode) {
        _elapsedTime += accumulatedDelta;
    } else {
        _elapsedTime += clock - _prevTime;
        _prevTime = clock;
    }
    // With a duration of 2 and a delay of 1, the rate climbs from -0.5 through 0 to 1.
    _rate = _elapsedTime / _duration;
    if (_rate < 1.0f) {
        OnUpdate.Raise(_rate);
        if (onUpdate) {
            onUpdate(_rate);
        }
    }
    // Handlers above may have stopped or restarted the timer.
    if (!(_rate >= 1.0f)) {
        // A NaN rate fails both comparisons, so such a step raises neither event.
        return false;
    }
    OnCompleted.Raise();
    if (onCompleted) {
        onCompleted();
    }
    if (_enabledLoop) {
        Start();
    }
    return true;
}

} // namespace Utilities
