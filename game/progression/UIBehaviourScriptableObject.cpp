/*
 * Registers the data asset type and hands a visitor its two settings, the switch and the level
 * index it applies to.
 */
#include "game/progression/UIBehaviourScriptableObject.h"

#include "engine/core/FieldVisitor.h"

PENMARROW_REGISTER_DATA_ASSET(Game::UIBehaviourScriptableObject);

namespace Game {

void UIBehaviourScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_shownToolLevelFunctionEnabled", _shownToolLevelFunctionEnabled);
    v.Field("_shownToolLevelIndex", _shownToolLevelIndex);
}

} // namespace Game
