#include "game/fighters/WeaponData.h"

#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

std::string SideTypeName(CharacterSideType sideType)
{
    for (const auto& entry : engine::EnumNames<CharacterSideType>::table) {
        if (entry.value == sideType) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(sideType));
}

} // namespace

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
