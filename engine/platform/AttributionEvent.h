#pragma once

#include <optional>
#include <string>

namespace engine {

// One event for the attribution SDK, by its token, with an optional revenue.
struct AttributionEvent {
    std::optional<std::string> token;
    std::optional<double> revenue;
    std::string currency;
};

} // namespace engine
