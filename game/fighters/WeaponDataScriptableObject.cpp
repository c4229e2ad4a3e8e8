/*
 * Answers weapon lookups by linear search over a table filled through the field visitor. Single
 * lookups return pointers into the table, while list lookups return copies. Once the fields are
 * read, every row is checked for both templates, so missing ones surface at load rather than when
 * a fighter is armed.
 */
#include "game/fighters/WeaponDataScriptableObject.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

namespace {

void RequireTemplate(const WeaponData& row, const engine::Ref<WeaponBase>& prefab, const char* field)
{
    if (!prefab.IsSet()) {
        throw engine::ContentError("_weaponsTable row \"" + row.Id + "\": " + field + " is not set");
    }
}

} // namespace

// The pointer refers into _weaponsTable, so it is valid only while the table is left unchanged.
const WeaponData* WeaponDataScriptableObject::FindById(const std::string& id) const
{
    const auto row = std::find_if(_weaponsTable.begin(), _weaponsTable.end(),
                                  [&id](const WeaponData& data) { return data.Id == id; });
    return row != _weaponsTable.end() ? &*row : nullptr;
}

const WeaponData* WeaponDataScriptableObject::GetWeaponData(const std::string& id, bool fallback) const
{
    const WeaponData* row = FindById(id);
    // The fallback search can miss too, so null is possible even with fallback set.
    if (row == nullptr && fallback) {
        row = FindById(WeaponData::SwordId());
    }
    return row;
}

WeaponBase* WeaponDataScriptableObject::GetWeapon(const std::string& id, CharacterSideType sideType,
                                                  bool fallback) const
{
    const WeaponData* row = GetWeaponData(id, fallback);
    return row != nullptr ? row->ResolveWeaponBase(sideType) : nullptr;
}

// Unknown ids are skipped without a substitute, so the result can be shorter than ids.
std::vector<WeaponData> WeaponDataScriptableObject::GetWeaponsData(const std::vector<std::string>& ids) const
{
    std::vector<WeaponData> rows;
    for (const std::string& id : ids) {
        if (const WeaponData* row = GetWeaponData(id, false)) {
            rows.push_back(*row);
        }
    }
    return rows;
}

// Repeated ids add nothing here, but two table rows sharing a listed id are both returned.
std::vector<WeaponData> WeaponDataScriptableObject::FilterWeaponsData(const std::vector<std::string>& ids) const
{
    std::vector<WeaponData> rows;
    for (const WeaponData& row : _weaponsTable) {
        if (std::find(ids.begin(), ids.end(), row.Id) != ids.end()) {
            rows.push_back(row);
        }
    }
    return rows;
}

void WeaponDataScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_weaponsTable", _weaponsTable);
}

void WeaponDataScriptableObject::AfterFieldsRead()
{
    // The first incomplete row throws, so later rows go unchecked.
    for (const WeaponData& row : _weaponsTable) {
        RequireTemplate(row, row.PlayerWeaponPrefab, WeaponData::PropNamePlayerWeaponPrefab);
        RequireTemplate(row, row.EnemyWeaponPrefab, WeaponData::PropNameEnemyWeaponPrefab);
    }
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::WeaponDataScriptableObject);
