#pragma once

#include "engine/core/MathUtil.h"
#include "engine/time/Time.h"

namespace Utilities {

// A current value that chases a target by a fraction of the distance per step: the fraction
// itself per physics step, the fraction times the scaled frame delta per frame.
template <class T>
class TargetValueChaserBase {
public:
    TargetValueChaserBase(const T& targetValue, float deltaMultiplier, const T& initialValue)
        : _targetValue(targetValue), _currentValue(initialValue), _deltaMultiplier(deltaMultiplier)
    {
    }
    virtual ~TargetValueChaserBase() = default;

    virtual void ManualFixedUpdate() = 0;
    virtual void ManualUpdate() = 0;

    const T& GetTargetValue() const { return _targetValue; }
    const T& GetCurrentValue() const { return _currentValue; }
    void SetTargetValue(const T& targetValue) { _targetValue = targetValue; }
    void SetCurrentValue(const T& currentValue) { _currentValue = currentValue; }
    void SetDeltaMultiplier(float deltaMultiplier) { _deltaMultiplier = deltaMultiplier; }
    // Jumps to value without smoothing.
    void Sync(const T& value) { _targetValue = _currentValue = value; }

protected:
    void StepByFraction() { _currentValue += (_targetValue - _currentValue) * _deltaMultiplier; }
    // Overshoots when the fraction times the delta passes 1.
    void StepByFrameDelta()
    {
        _currentValue += (_targetValue - _currentValue) * _deltaMultiplier * engine::Time::DeltaTime();
    }
    void StepByClampedFrameDelta()
    {
        _currentValue +=
            (_targetValue - _currentValue) * engine::Clamp(_deltaMultiplier * engine::Time::DeltaTime(), 0.0f, 1.0f);
    }

    T _targetValue;
    T _currentValue;
    float _deltaMultiplier;
};

} // namespace Utilities
