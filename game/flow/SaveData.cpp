/*
 * Routes the older player record through SaveDataUtilities under one fixed key, with a log line
 * around most operations. TryLoad wraps the model that TryLoadModel returns, while Create stores
 * its result through Save.
 */
#include "game/flow/SaveData.h"

#include "game/flow/SaveDataUtilities.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

using Utilities::LoggerProxy;

std::optional<SaveDataModel> SaveData::TryLoadModel() { return SaveDataUtilities::TryLoad(SAVE_DATA_KEY); }

std::optional<SaveData> SaveData::TryLoad()
{
    std::optional<SaveDataModel> model = TryLoadModel();
    if (!model) {
        LoggerProxy::Log("[SaveData.Load] failed");
        return std::nullopt;
    }
    LoggerProxy::Log("[SaveData.Load] success!!");
    return SaveData{*model};
}

SaveData SaveData::Create(bool seMuted)
{
    LoggerProxy::Log(std::string("[SaveData.Create] se muted: ") + (seMuted ? "True" : "False"));
    SaveData created;
    // Everything except the mute flag keeps the model's defaults.
    created._saveDataModel.SeMuted = seMuted;
    // Stored before it is returned, which replaces a record already under the key.
    Save(created);
    return created;
}

void SaveData::Save(const SaveData& instance)
{
    LoggerProxy::Log("[SaveData.Save]");
    SaveDataUtilities::Save(SAVE_DATA_KEY, instance._saveDataModel);
}

void SaveData::Delete()
{
    LoggerProxy::Log("[SaveData.Delete]");
    SaveDataUtilities::Delete(SAVE_DATA_KEY);
}

void SaveData::Log(const SaveData& instance) { instance._saveDataModel.Log(); }

} // namespace Game
