#pragma once

#include "game/progression/UIUnlockResourceWindow.h"

namespace Game {

// An unlock window for money; the game shows none.
class UIUnlockMoneyWindow : public UIUnlockResourceWindow {};

} // namespace Game
