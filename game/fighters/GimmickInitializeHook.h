#pragma once

#include "game/fighters/GimmickHookBase.h"

namespace Game {

// Runs its executors once, when its gimmick is initialized.
class GimmickInitializeHook : public GimmickHookBase {
public:
    void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement) override
    {
        GimmickHookBase::Initialize(reinforcement);
        Execute();
    }
};

} // namespace Game
