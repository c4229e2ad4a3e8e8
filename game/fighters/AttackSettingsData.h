#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/fighters/AttackSettingsScriptableObject.h"

namespace Game {

// One row of the level table's attack settings: an id and its asset.
class AttackSettingsData {
public:
    std::string Id;
    std::shared_ptr<AttackSettingsScriptableObject> attackSettingsScriptableObject;

    // The first row with that id (exact comparison), else the first row; none, after the
    // error "list is empty.", for an empty list.
    static const AttackSettingsData* ResolveData(const std::vector<AttackSettingsData>& list, const std::string& id);

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("Id", Id);
        v.Field("attackSettingsScriptableObject", attackSettingsScriptableObject);
    }
};

} // namespace Game
