/*
 * Registers the hook that runs its executors right after setting them up.
 */
#include "game/fighters/GimmickInitializeHook.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::GimmickInitializeHook);
