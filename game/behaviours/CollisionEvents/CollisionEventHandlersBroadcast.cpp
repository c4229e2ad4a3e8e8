#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void CollisionEventHandlersBroadcast::Fields(engine::FieldVisitor& v)
{
    v.Field("_collider", _collider);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CollisionEventHandlersBroadcast);
