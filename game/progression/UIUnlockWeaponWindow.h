#pragma once

#include "game/progression/UIUnlockResourceWindow.h"

namespace Game {

// Announces a weapon, after a level or after an unlock in the weapon window.
class UIUnlockWeaponWindow : public UIUnlockResourceWindow {};

} // namespace Game
