#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/utilities/Timer.h"

namespace Game {

// Lowers the global time scale for a while: the run lasts realDelayTime x delayTimeScale on
// the physics clock, which at that scale passes in realDelayTime real seconds. The timer is
// present exactly while a hit stop runs.
class GlobalHitStopper {
public:
    explicit GlobalHitStopper(std::string name) : _name(std::move(name)) {}

    // Ignored while a hit stop runs. The scale restored at the end is the current one when
    // the flag is set, else 1.
    void StartDelay(float realDelayTime, float delayTimeScale, bool isReverseFixedTimeScaleWhenStartDelay);
    // Ends a running hit stop at once, restoring the scale; nothing when idle.
    void StopDelay();
    // Steps the running timer; the completing step restores the scale.
    void ManualFixedUpdate();

    bool IsStopping() const { return _hitStopTimer != nullptr; }
    const std::string& Name() const { return _name; }

private:
    float _tmpTimeScale = 0.0f;
    std::unique_ptr<Utilities::Timer> _hitStopTimer;
    std::string _name;
};

} // namespace Game
