/*
 * Registers the wind gimmick as a component, with no added logic.
 */
#include "game/fighters/GimmickWind.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::GimmickWind);
