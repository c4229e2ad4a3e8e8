#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/ILevel.h"

namespace Game {

class UIManager;

// The level component at the root of a level template.
class LevelBase : public engine::Behaviour, public ILevel {
public:
    virtual bool IsCleared() const = 0;
    virtual bool IsFailed() const = 0;
    virtual bool IsNeededRestart() const = 0;

    void ManualUpdate(GameStateMachine& /*gameStateMachine*/, InputController& /*inputController*/) override {}
    void ManualFixedUpdate(GameStateMachine& /*gameStateMachine*/, InputController& /*inputController*/) override {}

    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Ref<UIManager> _uiManager;
};

} // namespace Game
