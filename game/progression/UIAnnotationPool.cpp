/*
 * Registers the pool as a component; its code is in the headers.
 */
#include "game/progression/UIAnnotationPool.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::UIAnnotationPool);
