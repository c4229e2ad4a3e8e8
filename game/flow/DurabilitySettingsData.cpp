/*
 * Looks up durability settings by id with a scan from the front, so the first of several rows with
 * the same id wins.
 */
#include "game/flow/DurabilitySettingsData.h"

#include "engine/core/FieldVisitor.h"
#include "game/flow/DurabilitySettingsScriptableObject.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void DurabilitySettingsData::Fields(engine::FieldVisitor& v)
{
    v.Field("Id", Id);
    v.Field("durabilitySettingsScriptableObject", durabilitySettingsScriptableObject);
}

const DurabilitySettingsData* DurabilitySettingsData::ResolveData(const std::vector<DurabilitySettingsData>& list,
                                                                  const std::string& id)
{
    if (list.empty()) {
        Utilities::LoggerProxy::LogError("list is empty.");
        return nullptr;
    }
    for (const DurabilitySettingsData& data : list) {
        if (data.Id == id) {
            return &data;
        }
    }
    // An unknown id ends here, so a caller that cares must compare the row's Id. The pointer is
    // valid only while the list is unchanged.
    return &list.front();
}

} // namespace Game
