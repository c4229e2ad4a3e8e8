/*
 * Registers WeaponShield as a component; its behaviour comes from WeaponMeleeBase unchanged.
 */
#include "game/fighters/WeaponShield.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::WeaponShield);
