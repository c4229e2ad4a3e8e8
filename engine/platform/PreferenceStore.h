#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Typed key-value preferences kept in one file, "prefs.json", in the given directory (the
// data directory, see DataDirectory). Values change in memory; Save writes them.
//
// A value read as another type than it was set with reads as the caller's default.
// An unreadable or corrupt file is renamed aside to "prefs.json.corrupt-<n>" (kept for
// inspection), reported as an error, and the store starts empty.
//
// File format, each value tagged with its type so types survive; floats are written as their
// shortest text that reads back to the identical float ("0.1", "inf", "-0"; a NaN stays a
// NaN but loses its payload):
//   { "volume": { "type": "float", "value": "0.8" },
//     "level":  { "type": "int", "value": 3 },
//     "name":   { "type": "string", "value": "Ann" } }
class PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.json";

    // Loads the file when there is one, first removing the temporary files of saves that were
    // stopped part way. The directory is created by the first Save.
    explicit PreferenceStore(std::filesystem::path directory);

    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value now, replacing the file atomically (see Files::WriteAllBytes).
    // Returns false, after reporting the error, when the file could not be written.
    bool Save();

    const std::filesystem::path& FilePath() const;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <typename T>
    T Get(const std::string& key, T defaultValue) const;
    void Load();
    void MoveCorruptFileAside();

    std::filesystem::path directory_;
    std::filesystem::path filePath_;
    std::map<std::string, Value> values_;
};

} // namespace engine
