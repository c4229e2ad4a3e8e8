/*
 * Selects one of a catalogue row's two template references by the fighter's side, and logs any
 * other side before returning null, which callers must handle.
 */
#include "game/fighters/WeaponData.h"

#include "game/utilities/LoggerProxy.h"

namespace Game {

WeaponBase* WeaponData::ResolveWeaponBase(CharacterSideType sideType) const
{
    switch (sideType) {
    case CharacterSideType::Enemy:
        return EnemyWeaponPrefab.Get();
    case CharacterSideType::Player:
        return PlayerWeaponPrefab.Get();
    default:
        Utilities::LoggerProxy::LogError("[WeaponData.ResolveWeaponBase] Invalid sideType: " +
                                         SideTypeName(sideType));
        return nullptr;
    }
}

} // namespace Game
