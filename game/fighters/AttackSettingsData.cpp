/*
 * Finds an attack settings row by a linear search on its id.
 */
#include "game/fighters/AttackSettingsData.h"

#include "game/utilities/LoggerProxy.h"

namespace Game {

const AttackSettingsData* AttackSettingsData::ResolveData(const std::vector<AttackSettingsData>& list,
                                                          const std::string& id)
{
    if (list.empty()) {
        Utilities::LoggerProxy::LogError("list is empty.");
        return nullptr;
    }
    for (const AttackSettingsData& row : list) {
        if (row.Id == id) {
            return &row;
        }
    }
    // The pointer refers into the caller's vector, so changing that vector can leave it dangling.
    return &list.front();
}

} // namespace Game
