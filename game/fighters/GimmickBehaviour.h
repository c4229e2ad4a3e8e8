#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace Game {

class ReinforcementDataScriptableObject;

// The base of stage gimmicks and of the parts a gimmick is built from (views, hooks,
// spawners): the owning gimmick steps and notifies them. Every operation but Initialize and
// Break does nothing here.
class GimmickBehaviour : public engine::Behaviour {
public:
    virtual void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement)
    {
        _reinforcementDataScriptableObject = reinforcement;
    }
    virtual void StartFight() {}
    virtual void StopFight() {}
    virtual void Pause() {}
    virtual void Resume() {}
    virtual void ManualUpdate() {}
    virtual void ManualFixedUpdate() {}
    virtual void Execute() {}
    virtual void Break() { _isBroken = true; }
    virtual void HitCharacter() {}
    virtual void ApplyHitEffect() {}

    void Fields(engine::FieldVisitor& v) override;

protected:
    bool _isBroken = false;
    std::shared_ptr<ReinforcementDataScriptableObject> _reinforcementDataScriptableObject;
};

} // namespace Game
