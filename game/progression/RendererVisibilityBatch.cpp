/*
 * Registers a component whose two operations have empty bodies, defined in its header.
 */
#include "game/progression/RendererVisibilityBatch.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::RendererVisibilityBatch);
