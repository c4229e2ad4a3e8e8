/*
 * Gates Execute behind a timer that TryExecute starts and ManualUpdate steps and clears. Calls
 * made in between are dropped, not queued.
 */
#include "game/behaviours/Sound/SoundPlayerInterval.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/Sound/StartUnscaledTimer.h"

namespace Game {

void SoundPlayerInterval::TryExecute(bool force)
{
    if (force) {
        StopTimer();
    }
    if (_interval > 0.0f && !_intervalTimer) {
        // Execute still counts its own calls: with _playInterval 2, only every second pass sounds.
        Execute();
        _intervalTimer = StartUnscaledTimer(_interval);
    }
}

void SoundPlayerInterval::ManualUpdate()
{
    if (_intervalTimer && _intervalTimer->ManualUpdate()) {
        _intervalTimer.reset();
    }
}

void SoundPlayerInterval::Fields(engine::FieldVisitor& v)
{
    SoundPlayer::Fields(v);
    v.Field("_interval", _interval);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::SoundPlayerInterval);
