/*
 * Registers the base controller class with the engine's component registry.
 */
#include "game/fighters/ControllerBase.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::ControllerBase);
