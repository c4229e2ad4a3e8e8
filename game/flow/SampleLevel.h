#pragma once

#include "game/flow/LevelBase.h"

namespace Game {

// The smallest valid level: it never ends.
class SampleLevel : public LevelBase {
public:
    bool IsCleared() const override { return false; }
    bool IsFailed() const override { return false; }
    bool IsNeededRestart() const override { return false; }

    void StartLevel() override { _isStartedLevel = true; }
    void ManualLateUpdate(GameStateMachine& /*gameStateMachine*/, InputController& /*inputController*/) override {}

    void Fields(engine::FieldVisitor& v) override;

private:
    bool _isStartedLevel = false;
};

} // namespace Game
