/*
 * Translates the kit's events, parameters and user properties into calls on the platform's
 * analytics service. Construction starts a dependency check whose completion sets the two flags. A
 * caller has to wait until Initializing is false and then consult Ready, because the send methods
 * test neither. Names are resolved before values, and whatever has no name is left out.
 */
#include "game/hypercasual/AnalyticsSdkWrapper.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace Vornik::HyperCasual {

namespace {

using engine::AnalyticsService;

std::optional<std::string> SdkEventName(const Analytics::Event& event)
{
    switch (event.Type) {
    case Analytics::EventType::AppOpen:
        return AnalyticsService::kEventAppOpen;
    case Analytics::EventType::LevelStart:
        return AnalyticsService::kEventLevelStart;
    case Analytics::EventType::LevelEnd:
        return AnalyticsService::kEventLevelEnd;
    case Analytics::EventType::Custom:
        // May be none; SendEvent then drops the event.
        return event.CustomName;
    }
    // Reached only by a value outside the four enumerators, which is treated as an event without a
    // name.
    return std::nullopt;
}

std::optional<std::string> SdkParameterName(const Analytics::Param& param)
{
    switch (param.Type) {
    case Analytics::ParamType::Custom:
        return param.CustomName;
    case Analytics::ParamType::Index:
        return AnalyticsService::kParameterIndex;
    case Analytics::ParamType::LevelName:
        return AnalyticsService::kParameterLevelName;
    }
    return std::nullopt;
}

} // namespace

AnalyticsSdkWrapper::AnalyticsSdkWrapper(bool isDummy)
{
    // Both flags stay false for a dummy. Analytics reads that as a start-up that ended without
    // success, so it empties its queue without sending instead of letting it grow.
    if (isDummy) {
        engine::Log::Message("[AnalyticsSdkWrapper] running as a dummy: nothing is sent");
        return;
    }
    // Raised before the check starts, because the completion may run at any moment after that.
    // Raised afterwards, it could overwrite the completion's false, and Analytics would wait for
    // ever.
    flags_->initializing = true;
    engine::Log::Message("[AnalyticsSdkWrapper] checking the analytics dependencies");
    const auto started = std::chrono::steady_clock::now();
    engine::PlatformServices::Analytics().CheckDependencies(
        [flags = flags_, started](engine::AnalyticsDependencyStatus status) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const std::string name = engine::AnalyticsDependencyStatusName(status);
            engine::Log::Message("[AnalyticsSdkWrapper] dependency check done after " + std::to_string(seconds) +
                                 " s: " + name);
            if (status == engine::AnalyticsDependencyStatus::Available) {
                flags->ready = true;
            } else {
                engine::Log::Error("[AnalyticsSdkWrapper] analytics unavailable: " + name);
            }
            // Must stay last. A reader that sees false here then reads the final value of ready;
            // cleared earlier, it could be seen together with a ready still false, and Analytics
            // would discard its waiting events.
            flags->initializing = false;
        });
}

void AnalyticsSdkWrapper::SendEvent(const Analytics::Event& event)
{
    const std::optional<std::string> name = SdkEventName(event);
    if (!name) {
        return;
    }
    std::vector<engine::AnalyticsParameter> parameters;
    if (event.Parameters) {
        for (const Analytics::Param& param : *event.Parameters) {
            // A parameter without a name is skipped on its own; the event still goes out with the
            // rest.
            if (std::optional<engine::AnalyticsParameter> parameter = CreateSdkParameter(param)) {
                parameters.push_back(std::move(*parameter));
            }
        }
    }
    engine::PlatformServices::Analytics().LogEvent(*name, parameters);
}

void AnalyticsSdkWrapper::SendUserProperty(const Analytics::UserProperty& property)
{
    if (!property.Pairs) {
        return;
    }
    for (const auto& [key, value] : *property.Pairs) {
        engine::PlatformServices::Analytics().SetUserProperty(key, value);
    }
}

std::optional<engine::AnalyticsParameter> AnalyticsSdkWrapper::CreateSdkParameter(const Analytics::Param& param)
{
    std::optional<std::string> name = SdkParameterName(param);
    if (!name) {
        return std::nullopt;
    }
    // ValueType says which of the three value fields was filled. Param("revenue", 0.25) is read
    // from FloatValue, while its IntValue is still the default 0.
    switch (param.ValueType) {
    case Analytics::ValueType::String:
        return engine::AnalyticsParameter{std::move(*name), param.StringValue};
    case Analytics::ValueType::Float:
        return engine::AnalyticsParameter{std::move(*name), param.FloatValue};
    case Analytics::ValueType::Int:
        return engine::AnalyticsParameter{std::move(*name), param.IntValue};
    }
    return std::nullopt;
}

} // namespace Vornik::HyperCasual
