/*
 * Adds the started flag to the fields a level exposes and registers the component type.
 */
#include "game/flow/SampleLevel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::SampleLevel);

namespace Game {

void SampleLevel::Fields(engine::FieldVisitor& v)
{
    LevelBase::Fields(v);
    v.Field("_isStartedLevel", _isStartedLevel);
}

} // namespace Game
