#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// The base of small effect components that an owner triggers and steps: weapons, projectiles,
// gimmick hooks and hit effects hold lists of them. Every operation does nothing here.
class ExecutorBehaviour : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void Execute() {}
    virtual void Abort() {}
    virtual void Pause() {}
    virtual void Resume() {}
    virtual void ManualUpdate() {}
    virtual void ManualFixedUpdate() {}
};

} // namespace Game
