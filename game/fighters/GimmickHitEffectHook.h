#pragma once

#include "game/fighters/GimmickHookBase.h"

namespace Game {

// Runs its executors with each of its gimmick's hit effects.
class GimmickHitEffectHook : public GimmickHookBase {
public:
    void ApplyHitEffect() override { Execute(); }
};

} // namespace Game
