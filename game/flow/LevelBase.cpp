/*
 * Passes the base level's UI manager reference to the field visitor.
 */
#include "game/flow/LevelBase.h"

#include "engine/core/FieldVisitor.h"
#include "game/progression/UIManager.h"

namespace Game {

void LevelBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_uiManager", _uiManager);
}

} // namespace Game
