#include "engine/core/RecordJson.h"

#include "engine/core/ContentError.h"
#include "engine/core/JsonText.h"
#include "engine/core/JsonValue.h"

namespace engine {

// nlohmann's printer keeps every double's value (its text reads back to the same double,
// hence to the same float the field held) and writes no spaces or line ends.
std::string RecordJson::Compact(const Json& object, std::string_view source)
{
    try {
        return object.dump();
    } catch (const Json::exception& error) {
        throw ContentError(std::string(source) + ": " + error.what());
    }
}

Json RecordJson::ParseObject(std::string_view text, std::string_view source)
{
    Json json = JsonText::Parse(text, source);
    if (!json.is_object()) {
        throw ContentError(std::string(source) + ": expected an object, found " + JsonValue::Describe(json));
    }
    return json;
}

} // namespace engine
