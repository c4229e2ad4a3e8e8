/*
 * Registers the weapon unlock window, which adds nothing to its base class.
 */
#include "game/progression/UIUnlockWeaponWindow.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::UIUnlockWeaponWindow);
