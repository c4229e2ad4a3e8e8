/*
 * Registers the empty AI base as an engine component.
 */
#include "game/fighters/AIControllerBase.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::AIControllerBase);
