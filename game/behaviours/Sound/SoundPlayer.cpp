/*
 * Turns Execute calls into sounds: once enough calls have come in, a random name goes to the
 * controller and the returned channel id is kept. Abort, Pause, Resume and SetPitch then act on
 * that id, so a later play that overwrites it puts the earlier sound out of their reach.
 */
#include "game/behaviours/Sound/SoundPlayer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

namespace {

constexpr float kInaudibleVolume = -100.0f;

} // namespace

void SoundPlayer::Execute()
{
    if (!_soundController || _audioFileNames.empty()) {
        return;
    }
    _callCount += 1;
    // With an interval of 3 the third, sixth and ninth calls play; 1, 0 or a negative value plays
    // on each call. Calls turned away above are not counted.
    if (_callCount >= _playInterval) {
        PlaySe();
        _callCount = 0;
    }
}

int SoundPlayer::PlaySe()
{
    SoundController* controller = _soundController.Get();
    if (controller == nullptr || _audioFileNames.empty()) {
        return -1;
    }
    // The index goes into the vector unchecked, so the upper bound has to be exclusive.
    const int index = engine::Random::Range(0, static_cast<int>(_audioFileNames.size()));
    _currentAudioFileName = _audioFileNames[static_cast<std::size_t>(index)];
    _currentChannelId = controller->PlaySe(_currentAudioFileName, this, Volume(), _loop, _stopSame, _pitch, _delay,
                                           _fadeDuration, false);
    return _currentChannelId;
}

void SoundPlayer::Abort()
{
    if (_soundController) {
        _soundController->StopSe(_currentChannelId, 0.0f);
    }
    _currentChannelId = -1;
}

bool SoundPlayer::IsPlayingOwnSound() const
{
    return IsPlaying() && _soundController && _soundController->IsPlayingSe(_currentChannelId, _currentAudioFileName);
}

void SoundPlayer::Pause()
{
    _isPaused = true;
    if (_soundController) {
        _soundController->SetVolume(_currentChannelId, kInaudibleVolume);
    }
}

void SoundPlayer::Resume()
{
    _isPaused = false;
    if (_soundController) {
        // Volume is virtual, so a fader resumes at the level its fade had reached.
        _soundController->SetVolume(_currentChannelId, Volume());
    }
}

void SoundPlayer::SetPitch(float pitch)
{
    _pitch = pitch;
    if (_soundController) {
        _soundController->SetPitch(_currentChannelId, pitch);
    }
}

void SoundPlayer::OnDestroy()
{
    if (_autoStopOnDestroy) {
        // Dispatches to an override, so a SoundPlayerFader with a channel fades out here instead
        // of cutting.
        Abort();
    }
}

void SoundPlayer::Fields(engine::FieldVisitor& v)
{
    SoundPlayerBase::Fields(v);
    v.Field("_audioFileNames", _audioFileNames);
    v.Field("_volume", _volume);
    v.Field("_loop", _loop);
    v.Field("_stopSame", _stopSame);
    v.Field("_pitch", _pitch);
    v.Field("_delay", _delay);
    v.Field("_fadeDuration", _fadeDuration);
    v.Field("_autoStopOnDestroy", _autoStopOnDestroy);
    v.Field("_playInterval", _playInterval);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::SoundPlayer);
