/*
 * Registers WeaponMissile as a component; its behaviour comes from WeaponGunBase unchanged.
 */
#include "game/fighters/WeaponMissile.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::WeaponMissile);
