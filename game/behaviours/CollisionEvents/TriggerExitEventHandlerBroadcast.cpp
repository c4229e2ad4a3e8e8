/*
 * Registers the relay for ending contacts; its logic is header-only.
 */
#include "game/behaviours/CollisionEvents/TriggerExitEventHandlerBroadcast.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::TriggerExitEventHandlerBroadcast);
