#include "game/behaviours/CollisionEvents/TriggerStayEventHandlerBroadcast.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void TriggerStayEventHandlerBroadcast::Fields(engine::FieldVisitor& v)
{
    v.Field("_collider", _collider);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::TriggerStayEventHandlerBroadcast);
