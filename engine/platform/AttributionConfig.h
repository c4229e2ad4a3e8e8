/*
 * Plain settings passed by value to AttributionService::Start. By default there is no token, the
 * environment is production and the callback is empty, so a sandbox run must set its environment.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/AttributionRecord.h"

namespace engine {

// How the attribution SDK is started.
struct AttributionConfig {
    static constexpr const char* kEnvironmentProduction = "production";
    static constexpr const char* kEnvironmentSandbox = "sandbox";

    std::optional<std::string> appToken;
    std::string environment = kEnvironmentProduction;
    bool allowSuppressLogLevel = false;
    std::function<void(const AttributionRecord&)> onAttributionChanged;
};

} // namespace engine
