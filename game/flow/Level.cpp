#include "game/flow/Level.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::Level);

namespace Game {

void Level::ManualFixedUpdate(GameStateMachine& /*gameStateMachine*/, InputController& /*inputController*/,
                              bool /*needsPausedPhysics*/)
{
}

void Level::Fields(engine::FieldVisitor& v)
{
    LevelBase::Fields(v);
    v.Field("_opaqueTextureEnabled", _opaqueTextureEnabled);
    v.Field("_shadowDistance", _shadowDistance);
}

} // namespace Game
