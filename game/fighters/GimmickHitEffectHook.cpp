/*
 * Registers the hook that turns hit effects into executor runs.
 */
#include "game/fighters/GimmickHitEffectHook.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::GimmickHitEffectHook);
