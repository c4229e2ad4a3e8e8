#pragma once

#include "game/fighters/WeaponMeleeBase.h"

namespace Game {

// Bare hands.
class WeaponNaked : public WeaponMeleeBase {};

} // namespace Game
