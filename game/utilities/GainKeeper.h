#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "game/utilities/TargetValueChaserV1.h"
#include "game/utilities/Timer.h"

namespace Utilities {

// A gain that rises toward 1 while it is fed (BeginGain) and falls back toward 0 once it
// has not been fed for _keepDuration seconds of the physics clock. Runs on the physics step.
class GainKeeper : public engine::Behaviour {
public:
    void BeginGain();
    // Drops the gain to 0 at once; the hold timer keeps running.
    void Reset() { _valueChaser.Sync(0.0f); }

    // The rate mapped onto _minValue.._maxValue, clamped.
    float CurrentValue() const;
    float CurrentRate() const { return _valueChaser.GetCurrentValue(); }
    bool IsGaining() const { return _valueChaser.GetCurrentValue() > 0.5f; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    float _chaserDeltaMultiplier = 0.0f;
    float _keepDuration = 0.5f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    TargetValueChaserV1 _valueChaser{0.0f, 0.005f, 0.0f};
    std::unique_ptr<Timer> _keepTimer;
};

} // namespace Utilities
