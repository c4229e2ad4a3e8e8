#pragma once

#include <memory>

#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/utilities/Timer.h"

namespace Game {

// A sound that fades in, linearly in decibels over unscaled time, on each Execute and fades out
// through the manager on Abort. The level reached carries over, so only the first Execute (or
// one after an abort during a fade-in) starts from the bottom level.
class SoundPlayerFader : public SoundPlayer {
public:
    // Nothing while a fade-in runs; the play interval is not counted.
    void Execute() override;
    // Nothing without a channel, a running fade-in included.
    void Abort() override;
    // Held while paused.
    void ManualUpdate() override;
    float Volume() const override { return _currentVolume + _decreaseVolume; }
    void StopTimer() { _fadeTimer.reset(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    float _fadeBottomVolume = -10.0f;
    float _fadeInDuration = 0.5f;
    float _fadeOutDuration = 0.5f;
    std::unique_ptr<Utilities::Timer> _fadeTimer;
    float _toVolume = 0.0f;
    float _currentVolume = 0.0f;
    float _fromVolume = 0.0f;
    bool _executedOnceFlag = false;
};

} // namespace Game
