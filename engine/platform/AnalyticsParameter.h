#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One typed parameter of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, std::int64_t> value;
};

} // namespace engine
