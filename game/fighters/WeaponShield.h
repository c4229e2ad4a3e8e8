#pragma once

#include "game/fighters/WeaponMeleeBase.h"

namespace Game {

// The melee weapon that takes damage from another weapon.
class WeaponShield : public WeaponMeleeBase {};

} // namespace Game
