#pragma once

#include "engine/core/Behaviour.h"
#include "game/behaviours/GlobalHitStopper.h"

namespace Game {

// A level's hit stop with its tuning. A new hit stop replaces a running one and always
// restores time scale 1 at its end.
class GlobalHitStopperObj : public engine::Behaviour {
public:
    // Nothing while the hit stop is switched off.
    void StartDelay();
    void StopDelay() { _globalHitStopper.StopDelay(); }
    // Called from the level's frame step; the timer runs on the physics clock.
    void ManualFixedUpdate() { _globalHitStopper.ManualFixedUpdate(); }
    // Apply from the next StartDelay.
    void SetRealDelayTime(float seconds) { _hitStopRealDelayTime = seconds; }
    void SetDelayTimeScale(float scale) { _hitStopDelayTimeScale = scale; }

    float HitStopRealDelayTime() const { return _hitStopRealDelayTime; }
    float HitStopDelayTimeScale() const { return _hitStopDelayTimeScale; }
    // The length of the hit stop on the scaled clock.
    float HitStopTotalTime() const { return _hitStopRealDelayTime * _hitStopDelayTimeScale; }
    bool IsStopping() const { return _globalHitStopper.IsStopping(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { _globalHitStopper = GlobalHitStopper(Name()); }

private:
    bool _enabledHitStop = true;
    float _hitStopRealDelayTime = 0.2f;
    float _hitStopDelayTimeScale = 0.2f;
    GlobalHitStopper _globalHitStopper{""};
};

} // namespace Game
