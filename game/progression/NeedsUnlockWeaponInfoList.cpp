/*
 * Hands a weapon row's id, unlock level and price to a field visitor by name.
 */
#include "game/progression/NeedsUnlockWeaponInfoList.h"

#include "engine/core/FieldVisitor.h"

namespace Game {

void NeedsUnlockWeaponInfoList::Fields(engine::FieldVisitor& v)
{
    v.Field("WeaponId", WeaponId);
    v.Field("LevelIndex", LevelIndex);
    v.Field("UnlockMoneyCost", UnlockMoneyCost);
}

} // namespace Game
