/*
 * Ramps a channel from the last level reached to _volume. Execute starts the sound and a timer;
 * ManualUpdate must then be called to step both, and drops the timer when it completes. While the
 * timer exists, Execute does nothing.
 */
#include "game/behaviours/Sound/SoundPlayerFader.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/Sound/StartUnscaledTimer.h"

namespace Game {

void SoundPlayerFader::Execute()
{
    if (!_soundController || _audioFileNames.empty() || _fadeTimer) {
        return;
    }
    if (!_executedOnceFlag) {
        _currentVolume = _fadeBottomVolume;
        _executedOnceFlag = true;
    }
    _fromVolume = _currentVolume;
    _toVolume = _volume;
    if (IsPlaying()) {
        _soundController->StopSe(_currentChannelId, 0.0f);
    }
    PlaySe();
    // The channel's own level, without the offset the request carried.
    _soundController->SetVolume(_currentChannelId, _currentVolume);
    // Started even after a refused play, so the level still climbs and further Executes wait for
    // it.
    _fadeTimer = StartUnscaledTimer(_fadeInDuration);
}

void SoundPlayerFader::ManualUpdate()
{
    if (!_fadeTimer || _isPaused) {
        return;
    }
    _fadeTimer->ManualUpdate();
    // From -10 to 0, a rate of 0.25 gives -7.5.
    _currentVolume = _fromVolume + (_toVolume - _fromVolume) * _fadeTimer->Rate();
    if (IsPlaying() && _soundController) {
        _soundController->SetVolume(_currentChannelId, Volume());
    }
    if (_fadeTimer->IsCompleted()) {
        _fadeTimer.reset();
    }
}

void SoundPlayerFader::Abort()
{
    if (!IsPlaying()) {
        return;
    }
    // _currentVolume is kept: after an abort at -4 the next Execute fades up from -4.
    _fadeTimer.reset();
    if (_soundController) {
        _soundController->StopSe(_currentChannelId, _fadeOutDuration);
    }
    _currentChannelId = -1;
}

void SoundPlayerFader::Fields(engine::FieldVisitor& v)
{
    SoundPlayer::Fields(v);
    v.Field("_fadeBottomVolume", _fadeBottomVolume);
    v.Field("_fadeInDuration", _fadeInDuration);
    v.Field("_fadeOutDuration", _fadeOutDuration);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::SoundPlayerFader);
