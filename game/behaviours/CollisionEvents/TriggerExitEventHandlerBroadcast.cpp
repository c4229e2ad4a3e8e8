#include "game/behaviours/CollisionEvents/TriggerExitEventHandlerBroadcast.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void TriggerExitEventHandlerBroadcast::Fields(engine::FieldVisitor& v)
{
    v.Field("_collider", _collider);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::TriggerExitEventHandlerBroadcast);
