/*
 * Registers WeaponMelee as a component; its behaviour comes from WeaponMeleeBase unchanged.
 */
#include "game/fighters/WeaponMelee.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::WeaponMelee);
