#pragma once

#include "engine/core/Vector3.h"
#include "game/fighters/WeaponBase.h"

namespace Game {

// The base of guns. Only what the weapon manager calls is here so far: a gun that never asks
// to shoot and whose shot has no recoil.
class WeaponGunBase : public WeaponBase {
public:
    virtual bool NeedsShoot() const { return false; }
    // The recoil to add to the owner.
    virtual engine::Vector3 Shoot(CharacterBase* /*owner*/, engine::Transform* /*target*/) { return {}; }
};

} // namespace Game
