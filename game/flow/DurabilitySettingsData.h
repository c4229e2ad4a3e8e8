#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Game {

class DurabilitySettingsScriptableObject;

// A row of the level table's durability list: the settings a participant asks for by id.
struct DurabilitySettingsData {
    std::string Id;
    std::shared_ptr<DurabilitySettingsScriptableObject> durabilitySettingsScriptableObject;

    void Fields(engine::FieldVisitor& v);

    // The row of that id, else the first row; null, after the error "list is empty.", for
    // an empty list.
    static const DurabilitySettingsData* ResolveData(const std::vector<DurabilitySettingsData>& list,
                                                     const std::string& id);
};

} // namespace Game
