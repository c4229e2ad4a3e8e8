/*
 * Makes a data folder that opens at a chosen level by letting the game create its own save and
 * then editing it. The settings name the level table, the table gives the level's index, and the
 * index goes into the user record inside the settings.
 */
#include "bench/support/SavedProgress.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "bench/support/ChildProcess.h"
#include "engine/assets/ContentRoots.h"
#include "engine/platform/PreferenceStore.h"
#include "game/hypercasual/SystemService.h"

namespace bench {

namespace {

constexpr const char* kLevelTableGroupPrefix = "LevelTable_";

// Takes the first group with the prefix and returns the rest of it: "LevelTable_B" gives "B".
std::string AssignedLevelTable(const nlohmann::ordered_json& settings)
{
    for (const auto& group : settings.at("testGroupValues")) {
        const std::string value = group.get<std::string>();
        if (value.starts_with(kLevelTableGroupPrefix)) {
            return value.substr(std::string(kLevelTableGroupPrefix).size());
        }
    }
    throw std::runtime_error("the first run drew no level table group");
}

// The position counts from 0 in the table's order; the first match wins if a name is repeated.
int IndexOfLevel(const std::string& table, const std::string& levelName)
{
    const std::string path = "Resources/LevelLists/" + table + ".json";
    const auto file = engine::ContentRoots::Find(path);
    if (!file) {
        throw std::runtime_error("no level table " + path);
    }
    const std::vector<std::string> names = nlohmann::json::parse(std::ifstream(*file)).at("_levelNames");
    const auto found = std::find(names.begin(), names.end(), levelName);
    if (found == names.end()) {
        throw std::runtime_error("the level table " + table + " has no " + levelName);
    }
    return static_cast<int>(found - names.begin());
}

} // namespace

void PrepareDataDirAtLevel(const std::filesystem::path& game, const std::filesystem::path& dataDir,
                           const std::string& levelName)
{
    std::filesystem::create_directories(dataDir);
    // The run must have ended before the store is opened, since the record edited below is the one
    // it saved.
    RunToEnd({game.string(), "--headless", "--frames", "1", "--data-dir", dataDir.string()});

    engine::PreferenceStore preferences(dataDir);
    const std::string key = Vornik::HyperCasual::SystemService::kSaveDataKey;
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(preferences.GetString(key));
    // userData is JSON held as a string within JSON, so it is parsed separately and has to be
    // dumped back to a string before the settings are.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(settings.at("userData").get<std::string>());
    const int index = IndexOfLevel(AssignedLevelTable(settings), levelName);
    record["LevelIndex"] = index;
    record["TotalLevelIndex"] = index;
    settings["userData"] = record.dump();
    preferences.SetString(key, settings.dump());
    // Save tells of failure by its result alone; unchecked, the game would start at its old level.
    if (!preferences.Save()) {
        throw std::runtime_error("cannot save the prepared progress in " + dataDir.string());
    }
}

} // namespace bench
