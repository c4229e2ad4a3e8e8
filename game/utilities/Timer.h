#pragma once

#include <functional>
#include <limits>

#include "engine/core/Event.h"

namespace Utilities {

// A progress timer stepped by its owner, per frame (ManualUpdate) or per physics step
// (ManualFixedUpdate). Progress is the difference of clock readings since Start or, in
// accumulate mode, the sum of the step deltas; it starts at minus the delay. A step returns
// true only when it completes the run; a looping timer then starts the next run at once.
class Timer {
public:
    using UpdateCallback = std::function<void(float)>;
    using CompletedCallback = std::function<void()>;

    engine::Event<> OnStarted;
    // Raised by every step that does not complete, with the raw rate (negative in the delay).
    engine::Event<float> OnUpdate;
    engine::Event<> OnCompleted;

    explicit Timer(float duration = 1.0f) : _duration(duration) {}

    void SetDuration(float duration) { _duration = duration; }
    // Takes effect at the next Start (an OnStarted handler may still set it for its run).
    void SetDelay(float delay) { _delay = delay; }
    void EnabledLoop(bool flag) { _enabledLoop = flag; }
    void SetAccMode(bool flag) { _isAccMode = flag; }
    void SetUseUnscaledTime(bool flag) { _useUnscaledTime = flag; }

    // A t of 0 or less starts at the current physics clock; a positive t as if the run had
    // begun at clock time t.
    void Start(float t = -1e10f);
    void Stop();
    // Moves the start back by t; a start pushed below 0 reads as not started.
    void OffsetTime(float t) { _startTime -= t; }

    // The callbacks are for this step only: onUpdate after OnUpdate, onCompleted after
    // OnCompleted.
    bool ManualUpdate(const UpdateCallback& onUpdate = {}, const CompletedCallback& onCompleted = {});
    bool ManualFixedUpdate(const UpdateCallback& onUpdate = {}, const CompletedCallback& onCompleted = {});

    float ElapsedTime() const { return _elapsedTime; }
    float Duration() const { return _duration; }
    float StartTime() const { return _startTime; }
    float RemainingTime() const { return _duration - _elapsedTime; }
    // 0..1: 0 until progress begins, 1 once complete.
    float Rate() const;
    bool IsStarted() const { return _startTime >= 0.0f; }
    bool IsCompleted() const { return _rate >= 1.0f; }
    // Read from the fields alone, so a timer stopped in its delay still reads true.
    bool IsDelaying() const { return _delay > 0.0f && _elapsedTime < 0.0f; }

private:
    bool Step(float clock, float accumulatedDelta, const UpdateCallback& onUpdate,
              const CompletedCallback& onCompleted);

    bool _isAccMode = false;
    bool _useUnscaledTime = false;
    float _startTime = -std::numeric_limits<float>::infinity();
    float _duration;
    bool _enabledLoop = false;
    float _prevTime = 0.0f;
    float _elapsedTime = 0.0f;
    float _delay = 0.0f;
    float _rate = -1.0f;
};

} // namespace Utilities
