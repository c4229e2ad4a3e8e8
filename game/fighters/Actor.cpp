/*
 * Passes the actor's controller reference to the field visitor and registers the component.
 */
#include "game/fighters/Actor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void Actor::Fields(engine::FieldVisitor& v)
{
    v.Field("_controllerBase", _controllerBase);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::Actor);
