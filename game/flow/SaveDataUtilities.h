#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vornik::HyperCasual {
class SystemService;
}

namespace Game {

class SaveDataModel;

// The ways the player record is kept: nested in the kit's settings record (the current
// form), or as text under a preference key of its own (the legacy form).
class SaveDataUtilities {
public:
    // The record chosen at start-up; isNew only when neither store held one.
    struct StartupRecord {
        std::unique_ptr<SaveDataModel> model;
        bool isNew = false;
    };

    // Runs the change, then saves the registered record through the registered hub. A
    // missing service skips the save; a failed one leaves the change in memory only.
    static void SaveData(const std::function<void()>& change);

    // The settings record's player data, else the legacy record (carried over into the
    // settings record), else a new record (saved, and the kit's vibration switched off).
    static StartupRecord LoadOrCreate(Vornik::HyperCasual::SystemService& systemService);

    // On the shared preference store. TryLoad fails for an absent key or unreadable text.
    static std::optional<SaveDataModel> TryLoad(const std::string& key);
    static void Save(const std::string& key, const SaveDataModel& model);
    static void Delete(const std::string& key);
};

} // namespace Game
