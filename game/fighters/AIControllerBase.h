#pragma once

#include "engine/core/Behaviour.h"
#include "game/fighters/IAIController.h"

namespace Game {

// An empty AI base; the game's opponents do not use it.
class AIControllerBase : public engine::Behaviour, public IAIController {
public:
    virtual void Initialize() {}
    void ManualFixedUpdate() override {}
};

} // namespace Game
