#include "engine/app/InputScript.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/UsageError.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Phase = ScriptedPointerEvent::Phase;

constexpr std::array<std::pair<std::string_view, Phase>, 5> kPhases = {{
    {"began", Phase::Began},
    {"moved", Phase::Moved},
    {"stationary", Phase::Stationary},
    {"ended", Phase::Ended},
    {"cancelled", Phase::Cancelled},
}};
constexpr std::array<std::string_view, 5> kFields = {"frame", "id", "phase", "x", "y"};

// Reads one entry; every message names where it is.
class EntryReader {
public:
    EntryReader(const Json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

    ScriptedPointerEvent Read() const
    {
        if (!entry_.is_object()) {
            Fail(std::string("expected an object, got ") + entry_.type_name());
        }
        for (const auto& [key, value] : entry_.items()) {
            if (std::find(kFields.begin(), kFields.end(), key) == kFields.end()) {
                Fail("unknown field '" + key + "'");
            }
        }
        ScriptedPointerEvent event;
        event.frame = Whole("frame", 1, INT64_MAX, "a whole number of at least 1");
        event.id = static_cast<int>(Whole("id", 0, INT_MAX, "a whole number of at least 0"));
        event.phase = ReadPhase();
        event.x = Number("x");
        event.y = Number("y");
        return event;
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
        const bool fitsInt64 =
            value.is_number_integer() && (!value.is_number_unsigned() || value.get<std::uint64_t>() <= INT64_MAX);
        if (fitsInt64 && value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max) {
            return value.get<std::int64_t>();
        }
        BadField(name, expected, value);
    }

    float Number(const char* name) const
    {
        const Json& value = Field(name);
        if (!value.is_number()) {
            BadField(name, "a number of pixels", value);
        }
        return value.get<float>();
    }

    Phase ReadPhase() const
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

} // namespace

InputScript::InputScript(std::vector<ScriptedPointerEvent> events) : events_(std::move(events))
{
    std::ranges::stable_sort(events_, {}, &ScriptedPointerEvent::frame);
}

InputScript InputScript::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw UsageError(path + ": cannot open the input script");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

InputScript InputScript::Parse(std::string_view json, const std::string& sourceName)
{
    Json document;
    try {
        document = Json::parse(json);
    } catch (const Json::parse_error& error) {
        throw UsageError(sourceName + ": not valid JSON: " + error.what());
    }
    if (!document.is_array()) {
        throw UsageError(sourceName + ": expected a JSON list of pointer events, got " + document.type_name());
    }
    std::vector<ScriptedPointerEvent> events;
    events.reserve(document.size());
    for (std::size_t i = 0; i < document.size(); ++i) {
        events.push_back(EntryReader(document[i], sourceName + ": entry " + std::to_string(i)).Read());
    }
    return InputScript(std::move(events));
}

std::span<const ScriptedPointerEvent> InputScript::EventsOfFrame(std::int64_t frame) const
{
    const auto found = std::ranges::equal_range(events_, frame, {}, &ScriptedPointerEvent::frame);
    return {found.begin(), found.end()};
}

} // namespace engine
