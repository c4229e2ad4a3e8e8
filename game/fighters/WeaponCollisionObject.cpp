/*
 * Registers the weapon marker component so the engine knows its type.
 */
#include "game/fighters/WeaponCollisionObject.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::WeaponCollisionObject);
