/*
 * Drives a rate between 0 and 1 through a target chaser and a hold timer, both advanced by hand on
 * the physics step. BeginGain aims the chaser at 1 and starts the timer; the timer's completion
 * aims it back at 0. Awake must run first, because it creates the timer.
 */
#include "game/utilities/GainKeeper.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/RequireNotNull.h"

namespace Utilities {

void GainKeeper::BeginGain()
{
    RequireNotNull(_keepTimer.get(), "GainKeeper::BeginGain before the component was created: the timer");
    _valueChaser.SetTargetValue(1.0f);
    _keepTimer->Start();
}

// With limits 2 and 6, a rate of 0.5 gives 2 + 4 * 0.5 = 4.
float GainKeeper::CurrentValue() const
{
    return _minValue + (_maxValue - _minValue) * engine::Clamp01(_valueChaser.GetCurrentValue());
}

void GainKeeper::Fields(engine::FieldVisitor& v)
{
    v.Field("_chaserDeltaMultiplier", _chaserDeltaMultiplier);
    v.Field("_keepDuration", _keepDuration);
    v.Field("_minValue", _minValue);
    v.Field("_maxValue", _maxValue);
}

void GainKeeper::Awake()
{
    _valueChaser.Sync(0.0f);
    _keepTimer = std::make_unique<Timer>(_keepDuration);
    _keepTimer->OnCompleted.Subscribe(this, [this] { _valueChaser.SetTargetValue(0.0f); });
}

void GainKeeper::FixedUpdate()
{
    // Passed on at each step, so a changed multiplier takes effect without another Awake.
    _valueChaser.SetDeltaMultiplier(_chaserDeltaMultiplier);
    _valueChaser.ManualFixedUpdate();
    _keepTimer->ManualFixedUpdate();
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::GainKeeper);
