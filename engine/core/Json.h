#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// The JSON value type of content files: field order is kept as written.
using Json = nlohmann::ordered_json;

} // namespace engine
