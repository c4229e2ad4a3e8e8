/*
 * Time adds up from minus infinity until Begin sets it to zero, so earlier steps never reach the
 * duration.
 */
#include "game/utilities/AccumulateTimer.h"

#include <utility>

#include "engine/core/ProgrammingError.h"
#include "engine/time/Time.h"

namespace Utilities {

AccumulateTimer::AccumulateTimer(float duration, Callback cb) : _duration(duration), _callback(std::move(cb))
{
    if (!_callback) {
        throw engine::ProgrammingError("AccumulateTimer needs a callback");
    }
}

void AccumulateTimer::Begin()
{
    _elapsedTime = 0.0f;
    _isElapsed = false;
}

void AccumulateTimer::Update(float dt)
{
    if (dt < 0.0f) {
        dt = engine::Time::FixedStep();
    }
    _elapsedTime += dt;
    if (_elapsedTime > _duration && !_isElapsed) {
        // Set before the call, so a callback may run Begin to re-arm the timer without its reset
        // being overwritten.
        _isElapsed = true;
        _callback();
    }
}

} // namespace Utilities
