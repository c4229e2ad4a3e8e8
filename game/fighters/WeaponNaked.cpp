/*
 * Registers WeaponNaked as a component; its behaviour comes from WeaponMeleeBase unchanged.
 */
#include "game/fighters/WeaponNaked.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::WeaponNaked);
