#pragma once

#include "game/fighters/WeaponGunBase.h"

namespace Game {

// A gun whose templates fire missile-looking bullets; it behaves as every gun does.
class WeaponMissile : public WeaponGunBase {};

} // namespace Game
