#pragma once

#include "game/behaviours/Sound/SoundPlayerInterval.h"

namespace Game {

// The sound of the player's finger drawing a line; its pitch rises as the line fills.
class DrawLineSoundPlayer : public SoundPlayerInterval {
public:
    void Initialize() override;
    // rate is clamped to 0..1 and maps to _minPitch.._maxPitch.
    void SetPitchByDrawRate(float rate);

    void Fields(engine::FieldVisitor& v) override;

private:
    float _minPitch = 0.5f;
    float _maxPitch = 1.5f;
};

} // namespace Game
