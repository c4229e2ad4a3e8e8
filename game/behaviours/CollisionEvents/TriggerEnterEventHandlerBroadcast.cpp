/*
 * Registers the relay for beginning contacts; its logic is header-only.
 */
#include "game/behaviours/CollisionEvents/TriggerEnterEventHandlerBroadcast.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::TriggerEnterEventHandlerBroadcast);
