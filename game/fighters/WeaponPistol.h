#pragma once

#include "game/fighters/WeaponGunBase.h"

namespace Game {

// A gun with only the gun's behaviour.
class WeaponPistol : public WeaponGunBase {};

} // namespace Game
