/*
 * Exposes the joint reference to the field visitor; waking looks the joint up again and replaces
 * it.
 */
#include "game/behaviours/CollisionEvents/JointEventHandlersBroadcast.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void JointEventHandlersBroadcast::Fields(engine::FieldVisitor& v)
{
    v.Field("_joint", _joint);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::JointEventHandlersBroadcast);
