/*
 * Registers the empty marker component with the engine's type registry.
 */
#include "game/fighters/GimmickBounds.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::GimmickBounds);
