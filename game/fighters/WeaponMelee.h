#pragma once

#include "game/fighters/WeaponMeleeBase.h"

namespace Game {

// The melee weapon whose hits can damage a shield.
class WeaponMelee : public WeaponMeleeBase {};

} // namespace Game
