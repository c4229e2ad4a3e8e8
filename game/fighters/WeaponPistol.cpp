/*
 * Registers WeaponPistol as a component; its behaviour comes from WeaponGunBase unchanged.
 */
#include "game/fighters/WeaponPistol.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::WeaponPistol);
