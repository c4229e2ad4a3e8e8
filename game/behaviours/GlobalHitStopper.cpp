/*
 * Slows the global time scale for a short while and then puts a saved scale back. Owning the timer
 * is the running state, so both ways of ending restore the scale and drop the timer.
 */
#include "game/behaviours/GlobalHitStopper.h"

#include "engine/time/Time.h"

namespace Game {

void GlobalHitStopper::StartDelay(float realDelayTime, float delayTimeScale,
                                  bool isReverseFixedTimeScaleWhenStartDelay)
{
    if (IsStopping()) {
        return;
    }
    // Read before the next line overwrites the scale.
    _tmpTimeScale = isReverseFixedTimeScaleWhenStartDelay ? engine::Time::TimeScale() : 1.0f;
    engine::Time::SetTimeScale(delayTimeScale);
    // With 0.2 real seconds at scale 0.2 the timer gets 0.04.
    _hitStopTimer = std::make_unique<Utilities::Timer>(realDelayTime * delayTimeScale);
    _hitStopTimer->Start();
}

void GlobalHitStopper::StopDelay()
{
    if (!IsStopping()) {
        return;
    }
    engine::Time::SetTimeScale(_tmpTimeScale);
    _hitStopTimer.reset();
}

void GlobalHitStopper::ManualFixedUpdate()
{
    // The timer is dropped after its step returns, never from inside it.
    if (IsStopping() && _hitStopTimer->ManualFixedUpdate()) {
        engine::Time::SetTimeScale(_tmpTimeScale);
        _hitStopTimer.reset();
    }
}

} // namespace Game
