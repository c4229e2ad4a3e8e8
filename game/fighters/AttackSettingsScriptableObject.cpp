/*
 * Hands the damage multiplier to the field visitor, its only way in besides the initialiser of 1.
 */
#include "game/fighters/AttackSettingsScriptableObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void AttackSettingsScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_damageValueMultiplier", _damageValueMultiplier);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::AttackSettingsScriptableObject);
