/*
 * Moves the player record between memory and its two stores. At start-up LoadOrCreate picks the
 * record; later changes go through SaveData, which finds the model and the hub in the service
 * locator. TryLoad, Save and Delete work on the preference key that LoadOrCreate reads through
 * Game::SaveData.
 */
#include "game/flow/SaveDataUtilities.h"

#include <exception>

#include "engine/core/RecordJson.h"
#include "engine/platform/Preferences.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataModel.h"
#include "game/hypercasual/SystemService.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"

namespace Game {

using Utilities::LoggerProxy;
using Vornik::HyperCasual::SystemService;

void SaveDataUtilities::SaveData(const std::function<void()>& change)
{
    // The change runs before the services are looked up, so it takes effect even when the save is
    // skipped. An empty function just saves.
    if (change) {
        change();
    }
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    if (!locator.IsAlive()) {
        return;
    }
    const engine::Ref<SaveDataModel> model = locator->Resolve<SaveDataModel>();
    const engine::Ref<SystemService> systemService = locator->Resolve<SystemService>();
    if (!model.IsAlive() || !systemService.IsAlive()) {
        return;
    }
    // The kit logs a failure; the change stays in memory until the next save.
    systemService->SaveUserData(*model);
}

SaveDataUtilities::StartupRecord SaveDataUtilities::LoadOrCreate(SystemService& systemService)
{
    std::optional<SaveDataModel> legacy = Game::SaveData::TryLoadModel();
    // Tested before the legacy result is used: the legacy key is not removed after being carried
    // over, so preferring it would bring back old progress on a later start.
    if (systemService.HasUserData()) {
        return {std::make_unique<SaveDataModel>(systemService.LoadUserData<SaveDataModel>()), false};
    }
    if (legacy) {
        auto model = std::make_unique<SaveDataModel>(*legacy);
        systemService.SaveUserData(*model);
        return {std::move(model), false};
    }
    auto model = std::make_unique<SaveDataModel>();
    systemService.SaveUserData(*model);
    // Only a brand-new player reaches this; a carried-over record leaves the vibration setting
    // alone.
    systemService.SetEnableVibration(false);
    return {std::move(model), true};
}

std::optional<SaveDataModel> SaveDataUtilities::TryLoad(const std::string& key)
{
    const std::string text = engine::Preferences::Shared().GetString(key);
    // An empty stored text is treated like an absent key, without logging an error.
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        // The model is local to the try block, so a read that throws halfway discards it and
        // callers never receive a partly filled record.
        SaveDataModel model;
        engine::RecordJson::Read(text, model, key);
        return model;
    } catch (const std::exception& exception) {
        LoggerProxy::LogException(exception);
        return std::nullopt;
    }
}

void SaveDataUtilities::Save(const std::string& key, const SaveDataModel& model)
{
    engine::PreferenceStore& store = engine::Preferences::Shared();
    store.SetString(key, engine::RecordJson::Write(model, key));
    // SetString has already run, so a failure here is only logged and the caller is not told.
    if (!store.Save()) {
        LoggerProxy::LogError("[SaveDataUtilities.Save] the preference store could not be saved");
    }
}

void SaveDataUtilities::Delete(const std::string& key) { engine::Preferences::Shared().DeleteKey(key); }

} // namespace Game
