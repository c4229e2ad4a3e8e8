/*
 * Keeps one weapon's catalogue entry as plain public data, filled through a single visitor
 * routine. Fields pairs members with the PropName constants, and the side lookup then reads the
 * two template references. Rows are copied by value when the catalogue returns lists.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Sprite.h"
#include "game/fighters/CharacterSideType.h"
#include "game/fighters/WeaponBase.h"

namespace Game {

// One weapon of the catalogue: its id, the templates of both sides and its selection art.
class WeaponData {
public:
    std::string Label;
    std::string Id;
    engine::Ref<WeaponBase> PlayerWeaponPrefab;
    engine::Ref<WeaponBase> EnemyWeaponPrefab;
    // Shared ownership lets copies of a row point at the same sprite instead of duplicating it.
    std::shared_ptr<engine::Sprite> DefaultThumbnail;
    engine::Vector2 SelectIconScale{1.0f, 1.0f};
    engine::Vector2 SelectIconOffset;

    // These strings are the keys handed to the visitor, and the template names also appear in the
    // catalogue's content errors.
    static constexpr const char* PropNameLabel = "Label";
    static constexpr const char* PropNameId = "Id";
    static constexpr const char* PropNamePlayerWeaponPrefab = "PlayerWeaponPrefab";
    static constexpr const char* PropNameEnemyWeaponPrefab = "EnemyWeaponPrefab";
    static constexpr const char* PropNameDefaultThumbnail = "DefaultThumbnail";
    static constexpr const char* PropNameSelectIcon = "SelectIcon";
    static constexpr const char* PropNameUnlockedThumbnail = "UnlockedThumbnail";
    static constexpr const char* PropNameSelectIconScale = "SelectIconScale";
    static constexpr const char* PropNameSelectIconOffset = "SelectIconOffset";

    // Id of the row a lookup with fallback turns to when the requested id is unknown.
    static std::string SwordId() { return "Sword"; }

    // The side's template; none, after an error, for a side that is neither.
    WeaponBase* ResolveWeaponBase(CharacterSideType sideType) const;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field(PropNameLabel, Label);
        v.Field(PropNameId, Id);
        v.Field(PropNamePlayerWeaponPrefab, PlayerWeaponPrefab);
        v.Field(PropNameEnemyWeaponPrefab, EnemyWeaponPrefab);
        v.Field(PropNameDefaultThumbnail, DefaultThumbnail);
        v.Field(PropNameSelectIconScale, SelectIconScale);
        v.Field(PropNameSelectIconOffset, SelectIconOffset);
    }
};

} // namespace Game
