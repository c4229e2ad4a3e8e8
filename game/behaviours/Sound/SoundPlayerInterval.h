#pragma once

#include <memory>

#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/utilities/Timer.h"

namespace Game {

// A sound re-triggered at most once per interval of unscaled time.
class SoundPlayerInterval : public SoundPlayer {
public:
    // With force the running interval is dropped first. Executes and starts the interval when
    // none runs (also when the Execute did not play); an interval of 0 or less does nothing.
    void TryExecute(bool force = false);
    void StopTimer() { _intervalTimer.reset(); }
    void ManualUpdate() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    float _interval = 0.5f;
    std::unique_ptr<Utilities::Timer> _intervalTimer;
};

} // namespace Game
