/*
 * Turns a JSON list of touches into a ScriptedInput. Load reads the whole file and hands the text
 * to Parse, which parses it and then runs one EntryReader over each entry to check the fields and
 * add the touch. While the text is being parsed, a ParsePosition follows along so that even a
 * syntax error can be placed. Every failure leaves as a UsageError, and no partly filled script is
 * returned.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/UsageError.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Names are matched exactly, so "Began" is refused. The script spells "cancelled" with two l's,
// the enumerator with one.
constexpr std::array<std::pair<std::string_view, TouchPhase>, 5> kPhases = {{
    {"began", TouchPhase::Began},
    {"moved", TouchPhase::Moved},
    {"stationary", TouchPhase::Stationary},
    {"ended", TouchPhase::Ended},
    {"cancelled", TouchPhase::Canceled},
}};
constexpr std::array<std::string_view, 5> kFields = {"frame", "id", "phase", "x", "y"};
// Far beyond any screen, and small enough that the distance between two positions is finite.
constexpr double kMaxPixels = 1'000'000.0;

// Reads one entry; every message names where it is.
class EntryReader {
public:
    // Keeps a reference to the entry, so the document must outlive the reader.
    EntryReader(const Json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

    void ReadInto(ScriptedInput& script) const
    {
        if (!entry_.is_object()) {
            Fail(std::string("expected an object, got ") + entry_.type_name());
        }
        // Unknown fields are looked for before missing ones, so a misspelt "phse" is reported by
        // its own name rather than as a missing "phase".
        for (const auto& [key, value] : entry_.items()) {
            if (std::find(kFields.begin(), kFields.end(), key) == kFields.end()) {
                Fail("unknown field '" + key + "'");
            }
        }
        const std::int64_t frame = Whole("frame", 1, INT64_MAX, "a whole number of at least 1");
        // INT_MAX as the upper limit keeps the cast from changing the id.
        const int id = static_cast<int>(Whole("id", 0, INT_MAX, "a whole number of at least 0"));
        const TouchPhase phase = ReadPhase();
        const Vector2 position{Pixels("x"), Pixels("y")};
        script.Add(frame, id, phase, position);
    }

private:
    [[noreturn]] void Fail(const std::string& message) const { throw UsageError(where_ + ": " + message); }

    const Json& Field(const char* name) const
    {
        const auto found = entry_.find(name);
        if (found == entry_.end()) {
            Fail(std::string("missing field '") + name + "'");
        }
        return *found;
    }

    [[noreturn]] void BadField(const char* name, const char* expected, const Json& value) const
    {
        Fail(std::string("field '") + name + "' must be " + expected + ", got " + value.dump());
    }

    std::int64_t Whole(const char* name, std::int64_t min, std::int64_t max, const char* expected) const
    {
        const Json& value = Field(name);
        // The parser stores non-negative integers as unsigned, so 9223372036854775808 would turn
        // negative when read as int64. Testing the unsigned value first refuses it. 10.0 is
        // refused too, because it is stored as a floating-point number.
        const bool fitsInt64 =
            value.is_number_integer() && (!value.is_number_unsigned() || value.get<std::uint64_t>() <= INT64_MAX);
        if (fitsInt64 && value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max) {
            return value.get<std::int64_t>();
        }
        BadField(name, expected, value);
    }

    float Pixels(const char* name) const
    {
        const Json& value = Field(name);
        if (!value.is_number()) {
            BadField(name, "a number of pixels", value);
        }
        // Tested as a double, before the narrowing to float. Both limits themselves pass, and the
        // negated comparison would also refuse NaN.
        if (!(std::abs(value.get<double>()) <= kMaxPixels)) {
            BadField(name, "a number of pixels from -1000000 to 1000000", value);
        }
        return static_cast<float>(value.get<double>());
    }

    TouchPhase ReadPhase() const
    {
        const Json& value = Field("phase");
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            for (const auto& [name, phase] : kPhases) {
                if (name == text) {
                    return phase;
                }
            }
        }
        BadField("phase", "one of began, moved, stationary, ended, cancelled", value);
    }

    const Json& entry_;
    std::string where_;
};

// Follows the parser through the list, so an error inside the JSON text (a number too large
// for a double, a syntax error) can name the entry and field it is in.
class ParsePosition {
public:
    // Depth 0 is the list itself, 1 an entry, and 2 a key or value inside an entry; anything
    // nested deeper matches no branch. An entry counts as done when its value ends, so after the
    // first object closes entriesDone_ is 1, the zero-based index of the next. A key sets the
    // field, and the end of its value clears it.
    bool Follow(int depth, Json::parse_event_t event, const Json& parsed)
    {
        using Event = Json::parse_event_t;
        const bool ends = event == Event::value || event == Event::object_end || event == Event::array_end;
        if (depth == kListDepth && event == Event::array_start) {
            inList_ = true;
        } else if (depth == kListDepth && ends) {
            inList_ = false;
        } else if (depth == kListDepth + 1 && ends) {
            ++entriesDone_;
            field_.reset();
        } else if (depth == kListDepth + 2 && event == Event::key) {
            field_ = parsed.get<std::string>();
        } else if (depth == kListDepth + 2 && ends) {
            field_.reset();
        }
        // Returning false would make the parser drop the value.
        return true;
    }

    // "entry 2: field 'x': " inside the list, else nothing.
    std::string Describe() const
    {
        if (!inList_) {
            return {};
        }
        return "entry " + std::to_string(entriesDone_) + ": " + (field_ ? "field '" + *field_ + "': " : "");
    }

private:
    static constexpr int kListDepth = 0;

    bool inList_ = false;
    std::size_t entriesDone_ = 0;
    std::optional<std::string> field_;
};

Json ParseDocument(std::string_view json, const std::string& sourceName)
{
    // Declared outside the try block so that the handler can still read how far parsing got.
    ParsePosition position;
    try {
        return Json::parse(json, [&](int depth, Json::parse_event_t event, Json& parsed) {
            return position.Follow(depth, event, parsed);
        });
    } catch (const Json::exception& error) {
        throw UsageError(sourceName + ": not valid JSON: " + position.Describe() + error.what());
    }
}

} // namespace

ScriptedInput InputScript::Load(const std::string& path)
{
    // Opening a directory as a stream can succeed on some platforms, so that case is ruled out
    // first. A failed status query counts as "not a directory" and leaves the report to the open
    // below.
    std::error_code statusError;
    if (std::filesystem::is_directory(path, statusError)) {
        throw UsageError(path + ": is a directory, not an input script");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw UsageError(path + ": cannot open the input script");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

ScriptedInput InputScript::Parse(std::string_view json, const std::string& sourceName)
{
    const Json document = ParseDocument(json, sourceName);
    if (!document.is_array()) {
        throw UsageError(sourceName + ": expected a JSON list of pointer events, got " + document.type_name());
    }
    ScriptedInput script(ScriptedInput::Target::Touch);
    // Touches are added in list order, and the index in the message counts from 0; an empty list
    // gives a script without touches.
    for (std::size_t i = 0; i < document.size(); ++i) {
        EntryReader(document[i], sourceName + ": entry " + std::to_string(i)).ReadInto(script);
    }
    return script;
}

} // namespace engine
