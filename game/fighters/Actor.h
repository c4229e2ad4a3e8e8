#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/fighters/ControllerBase.h"

namespace Game {

class DamageData;

// A controllable actor; the game's fighters do not use it.
class Actor : public engine::Behaviour {
public:
    ControllerBase* OwnController() const { return _controllerBase.Get(); }
    void SetController(ControllerBase* controller) { _controllerBase = controller; }

    virtual void Initialize() {}
    virtual void Initialize(ControllerBase* /*controller*/) {}
    virtual void AnyDamage(const DamageData& /*damageData*/) {}

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<ControllerBase> _controllerBase;
};

} // namespace Game
