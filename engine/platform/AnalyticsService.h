#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsDependencyStatus.h"
#include "engine/platform/AnalyticsParameter.h"

namespace engine {

// The analytics SDK: a start-up check, events with typed parameters, user properties.
class AnalyticsService {
public:
    // The SDK's predefined names.
    static constexpr const char* kEventAppOpen = "app_open";
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterIndex = "index";

    using DependencyCheckDone = std::function<void(AnalyticsDependencyStatus)>;

    virtual ~AnalyticsService() = default;

    // onDone may run on another thread: it must touch nothing but atomics.
    virtual void CheckDependencies(DependencyCheckDone onDone) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;

    // Once a frame, after input.
    virtual void Step(double /*unscaledDeltaTime*/) {}
};

} // namespace engine
