/*
 * Passes the broken flag to the field visitor; the reinforcement table is left out because
 * Initialize supplies it.
 */
#include "game/fighters/GimmickBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void GimmickBehaviour::Fields(engine::FieldVisitor& v) { v.Field("_isBroken", _isBroken); }

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickBehaviour);
