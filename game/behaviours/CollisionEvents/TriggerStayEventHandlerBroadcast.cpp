/*
 * Registers the relay for continuing contacts; its logic is header-only.
 */
#include "game/behaviours/CollisionEvents/TriggerStayEventHandlerBroadcast.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::TriggerStayEventHandlerBroadcast);
