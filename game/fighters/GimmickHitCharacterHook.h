#pragma once

#include "game/fighters/GimmickHookBase.h"
#include "game/utilities/Timer.h"

namespace Game {

// Runs its executors on a fighter's contact, at most once per interval of game time and not
// before one interval has passed since initialization.
class GimmickHitCharacterHook : public GimmickHookBase {
public:
    void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement) override;
    void ManualUpdate() override;
    void HitCharacter() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    float _interval = 0.5f;
    Utilities::Timer _timer;
};

} // namespace Game
