/*
 * Keeps typed preferences in a map and mirrors them to a JSON file. The constructor loads the
 * file; getters and setters then touch only memory, and changes reach the disk when Save is
 * called. Each value is written with a type tag that decides how it is read back, and a file with
 * any bad entry is rejected as a whole and moved aside. The helpers throw on bad data; Load and
 * Save turn that into a logged error, so a damaged file does not stop the program.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The one place the store's errors leave it.
void ReportError(const std::string& text)
{
    Log::Error("[PreferenceStore] " + text);
}

// to_chars without a precision writes the shortest text that reads back to the same float and
// ignores the locale. It fits well within 32 characters, so the error needs no check.
std::string FloatToText(float value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

float FloatFromText(const std::string& text)
{
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "0.5x" stops early and is refused, as are empty text and
    // "1e99", which is out of range.
    if (error != std::errc() || stop != end)
        throw std::runtime_error("\"" + text + "\" is not a float");
    return value;
}

std::int32_t IntFromJson(const Json& value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind has its own range check. Read as signed, 18446744073709551615 would turn into -1 and
    // pass. A number such as 3.0 is neither kind and is refused.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                          : value.is_number_integer() && value.get<std::int64_t>() >= Limits::min() &&
                                value.get<std::int64_t>() <= Limits::max();
    if (!fits)
        throw std::runtime_error(value.dump() + " is not a 32-bit integer");
    return value.get<std::int32_t>();
}

// A template because the variant type is private to PreferenceStore and cannot be named here;
// EntryFromJson is one for the same reason.
template <typename Value>
Json EntryToJson(const Value& value)
{
    struct Tagger {
        Json operator()(std::int32_t number) const { return {{"type", "int"}, {"value", number}}; }
        // Stored as text because JSON has no number for infinity or NaN.
        Json operator()(float number) const { return {{"type", "float"}, {"value", FloatToText(number)}}; }
        Json operator()(const std::string& text) const { return {{"type", "string"}, {"value", text}}; }
    };
    return std::visit(Tagger{}, value);
}

template <typename Value>
Value EntryFromJson(const std::string& key, const Json& entry)
{
    // Both keys must be known to exist before the lookups below, as operator[] on a const object
    // has undefined behaviour for a missing key.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value"))
        throw std::runtime_error("entry \"" + key + "\" is not {\"type\", \"value\"}");
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    if (type == "int")
        return IntFromJson(value);
    if (type == "float" && value.is_string())
        return FloatFromText(value.get<std::string>());
    if (type == "string" && value.is_string())
        return value.get<std::string>();
    throw std::runtime_error("entry \"" + key + "\" has an unknown type or a value of the wrong kind");
}

} // namespace

// filePath_ is built from directory_, not from the parameter, which has been moved from;
// directory_ must therefore stay declared first.
PreferenceStore::PreferenceStore(std::filesystem::path directory)
    : directory_(std::move(directory)), filePath_(directory_ / FileName)
{
    Load();
}

template <typename T>
T PreferenceStore::Get(const std::string& key, T defaultValue) const
{
    const auto found = values_.find(key);
    if (found == values_.end())
        return defaultValue;
    // get_if gives null when the key holds another type; nothing is converted. After SetInt,
    // GetFloat(key, 1.0f) returns 1.0f.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    return Get<std::string>(key, defaultValue);
}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const
{
    return Get<std::int32_t>(key, defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const
{
    return Get<float>(key, defaultValue);
}

void PreferenceStore::SetString(const std::string& key, std::string value)
{
    // Replaces the type along with the value, as the other setters do.
    values_[key] = std::move(value);
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value)
{
    values_[key] = value;
}

void PreferenceStore::SetFloat(const std::string& key, float value)
{
    values_[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const
{
    return values_.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key)
{
    values_.erase(key);
}

void PreferenceStore::DeleteAll()
{
    values_.clear();
}

bool PreferenceStore::Save()
{
    std::string text;
    try {
        // Starts as an object so that an empty store is written as {} and not as null, which Load
        // would refuse.
        Json document = Json::object();
        for (const auto& [key, value] : values_)
            document[key] = EntryToJson(value);
        // The text is complete before the disk is touched, so a value that cannot be encoded
        // leaves the existing file as it was.
        text = document.dump(2) + "\n";
    } catch (const Json::exception& error) {
        // Only text that is not valid UTF-8 gets here.
        ReportError("cannot save " + filePath_.string() + ": " + error.what());
        return false;
    }
    std::error_code directoryError;
    std::filesystem::create_directories(directory_, directoryError);
    if (directoryError) {
        ReportError("cannot create " + directory_.string() + ": " + directoryError.message());
        return false;
    }
    const FileWriteResult written = Files::WriteAllText(filePath_, text);
    if (!written.succeeded)
        ReportError("cannot save: " + written.error);
    return written.succeeded;
}

const std::filesystem::path& PreferenceStore::FilePath() const
{
    return filePath_;
}

void PreferenceStore::Load()
{
    Files::RemoveAbandonedTemporaries(filePath_);
    std::error_code statusError;
    // symlink_status looks at the link itself, so a dangling link counts as a file that cannot be
    // read, not as a first start.
    if (!std::filesystem::exists(std::filesystem::symlink_status(filePath_, statusError)))
        return;
    const TextReadResult read = Files::ReadAllText(filePath_);
    try {
        if (!read.succeeded)
            throw std::runtime_error(read.error);
        const Json document = Json::parse(read.contents);
        if (!document.is_object())
            throw std::runtime_error("the document is not an object");
        for (const auto& [key, entry] : document.items())
            values_[key] = EntryFromJson<Value>(key, entry);
    } catch (const std::exception& error) {
        // Entries ahead of the bad one are already in the map; dropping them keeps loading all or
        // nothing.
        values_.clear();
        ReportError("unreadable " + filePath_.string() + ": " + error.what());
        // Moved away so that the next Save does not overwrite it.
        MoveCorruptFileAside();
    }
}

void PreferenceStore::MoveCorruptFileAside()
{
    for (int n = 1;; ++n) {
        std::filesystem::path aside = filePath_;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code error;
        // rename can replace an existing file, so the first free number is searched for: with
        // ".corrupt-1" taken, ".corrupt-2" is used.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error)))
            continue;
        std::filesystem::rename(filePath_, aside, error);
        if (error)
            ReportError("cannot move " + filePath_.string() + " aside: " + error.message());
        else
            ReportError("kept the unreadable file as " + aside.string() + "; starting with no preferences");
        return;
    }
}

} // namespace engine
