/*
 * Registers the hit label pool as a component; its code is in the header.
 */
#include "game/progression/UIHitAnnotationPool.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::UIHitAnnotationPool);
