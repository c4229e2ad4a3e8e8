/*
 * Registers the money unlock window, which adds nothing to its base class.
 */
#include "game/progression/UIUnlockMoneyWindow.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::UIUnlockMoneyWindow);
