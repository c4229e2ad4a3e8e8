/*
 * Exposes the shared own-collider reference to the field visitor for derived relays.
 */
#include "game/behaviours/CollisionEvents/OwnColliderRelay.h"

#include "engine/core/FieldVisitor.h"

namespace Game {

void OwnColliderRelay::Fields(engine::FieldVisitor& v)
{
    v.Field("_collider", _collider);
}

} // namespace Game
