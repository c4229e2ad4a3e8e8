#pragma once

#include "engine/core/Vector3.h"
#include "game/behaviours/DamageData.h"
#include "game/fighters/GimmickBehaviour.h"

namespace Game {

// A stage gimmick that fighters can hit. Only what the fighters call is here so far: a
// gimmick without hit points, never broken, at the origin.
class GimmickBase : public GimmickBehaviour {
public:
    bool IsBroken() const { return false; }
    bool AllowApplyDamage() const { return false; }
    virtual void ApplyDamage(const DamageData& /*damageData*/) {}
    engine::Vector3 AnchorPosition() const { return {}; }
};

} // namespace Game
