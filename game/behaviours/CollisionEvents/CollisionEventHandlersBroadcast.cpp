/*
 * Registers the component type; its forwarding is inline in the header.
 */
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::CollisionEventHandlersBroadcast);
