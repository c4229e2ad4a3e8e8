#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

// Content files as text. Writing prints every number as its shortest round-trip text
// in the C locale (nlohmann's own printer is not always shortest), objects and arrays
// indented by two spaces, arrays of plain values on one line; or, compact, all on one line
// without spaces.
class JsonText {
public:
    enum class Style { Indented, Compact };

    // Throws ContentError naming `source` when the text is no valid JSON.
    static Json Parse(std::string_view text, std::string_view source);
    // Throws ContentError for a number that JSON cannot hold (NaN, infinity).
    static std::string Write(const Json& json, Style style = Style::Indented);
};

} // namespace engine
