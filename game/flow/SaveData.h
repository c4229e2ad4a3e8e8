#pragma once

#include <optional>

#include "game/flow/SaveDataModel.h"

namespace Game {

// The player record as an older version kept it, under its own preference key. Only
// TryLoadModel is used at run time; the game never writes or deletes the key.
class SaveData {
public:
    static constexpr const char* SAVE_DATA_KEY = "PenmarrowSaveDataKey";

    static std::optional<SaveDataModel> TryLoadModel();
    static std::optional<SaveData> TryLoad();
    static SaveData Create(bool seMuted);
    static void Save(const SaveData& instance);
    static void Delete();
    static void Log(const SaveData& instance);

    SaveDataModel _saveDataModel;
};

} // namespace Game
