/*
 * Registers the hit-count text, whose empty operations sit in the header.
 */
#include "game/progression/UIHitCountText.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::UIHitCountText);
