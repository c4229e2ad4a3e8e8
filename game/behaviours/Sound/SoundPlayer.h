#pragma once

#include <string>
#include <vector>

#include "game/behaviours/Sound/SoundPlayerBase.h"

namespace Game {

// Plays one of its sound names, picked at random, on every n-th Execute, and remembers the
// channel. Levels are decibels. The first name it plays that nobody else played before binds
// it in the controller, which then steps it every frame too.
class SoundPlayer : public SoundPlayerBase {
public:
    void Execute() override;
    // Plays once now; a refused play leaves a negative id.
    int PlaySe() override;
    // Stops the channel at once and forgets it.
    void Abort() override;
    // Forgets the channel and lets the sound run.
    void SoftAbort() { _currentChannelId = -1; }
    // The sound goes on inaudibly at -100 dB.
    void Pause() override;
    void Resume() override;
    void UpdateResourceNames() override {}

    // Applied to the channel at once.
    void SetPitch(float pitch);
    // Added to the level from the next play, resume or fade step.
    void SetDecreaseVolume(float value) { _decreaseVolume = value; }

    virtual float Volume() const { return _volume + _decreaseVolume; }
    virtual int CurrentChannelId() const { return _currentChannelId; }
    // A channel from the last play that was not aborted: still true after the sound ended.
    bool IsPlaying() const { return _currentChannelId >= 0; }
    // The remembered channel still plays the sound this player started on it.
    bool IsPlayingOwnSound() const;
    bool IsPaused() const { return _isPaused; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

    std::vector<std::string> _audioFileNames;
    float _volume = 0.0f;
    bool _loop = false;
    bool _stopSame = true;
    float _pitch = 1.0f;
    float _delay = 0.0f;
    float _fadeDuration = 0.0f;
    bool _autoStopOnDestroy = true;
    int _playInterval = 1;
    int _currentChannelId = -1;
    bool _isPaused = false;
    float _decreaseVolume = 0.0f;
    int _callCount = 0;
    std::string _currentAudioFileName;
};

} // namespace Game
