#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/fighters/WeaponData.h"

namespace Game {

// The weapon catalogue: weapon ids to each side's template and the selection art.
class WeaponDataScriptableObject : public engine::DataAsset {
public:
    const std::vector<WeaponData>& WeaponsTable() const { return _weaponsTable; }

    // The first row with exactly that id; with fallback, else the "Sword" row.
    const WeaponData* GetWeaponData(const std::string& id, bool fallback) const;
    WeaponBase* GetWeapon(const std::string& id, CharacterSideType sideType, bool fallback) const;
    // A row for each known id, in the order of ids (repeats repeat).
    std::vector<WeaponData> GetWeaponsData(const std::vector<std::string>& ids) const;
    // The rows whose id is listed, in table order.
    std::vector<WeaponData> FilterWeaponsData(const std::vector<std::string>& ids) const;

    void Fields(engine::FieldVisitor& v) override;
    // A row without both templates is a content error.
    void AfterFieldsRead() override;

private:
    const WeaponData* FindById(const std::string& id) const;

    std::vector<WeaponData> _weaponsTable;
};

} // namespace Game
