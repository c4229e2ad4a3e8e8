/*
 * Turns each event or user property into a stamped JSON object and hands it to AsyncFileIO as one
 * line, with a write failure reported later through a completion callback. The dependency check is
 * separate from logging: it answers either from its own thread, joined in the destructor, or from
 * deferred_, which needs Step to be called.
 */
#include "engine/platform/LocalAnalyticsService.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AsyncFileIO.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The Z suffix is fixed, so the argument must already be in UTC.
std::string Iso8601(const DateTime& utc)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(), utc.Month(), utc.Day(),
                  utc.Hour(), utc.Minute(), utc.Second(), utc.Millisecond());
    return text;
}

// JSON has no literal for these values, and the library would write null, losing which one it was.
Json NumberOrName(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

Json ValueOf(const AnalyticsParameter& parameter)
{
    return std::visit(
        [](const auto& value) -> Json {
            // Only doubles can be non-finite; other types convert directly, so an integer stays an
            // integer in the file.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
                return NumberOrName(value);
            } else {
                return value;
            }
        },
        parameter.value);
}

// Taken when the call is made, so time and frame are those of the event and not of the later file
// write.
Json Stamped()
{
    Json line = Json::object();
    line["time"] = Iso8601(LocalClock::UtcNow());
    line["frame"] = Time::FrameCount();
    return line;
}

} // namespace

LocalAnalyticsService::~LocalAnalyticsService()
{
    // Destroying a joinable thread would terminate the program. Joining means destruction waits
    // for any remaining delay and for onDone to return.
    for (std::thread& check : checks_) {
        check.join();
    }
}

void LocalAnalyticsService::CheckDependencies(DependencyCheckDone onDone)
{
    counter_.Count("CheckDependencies");
    // Copied here so that a pending check keeps the status it started with and the worker never
    // reads the member.
    const AnalyticsDependencyStatus status = dependencyStatus;
    if (!checkOnWorkerThread) {
        deferred_.After(checkDelaySeconds, [onDone = std::move(onDone), status] { onDone(status); });
        return;
    }
    const auto delay = std::chrono::duration<double>(checkDelaySeconds);
    // Captures only values, not the service. onDone runs on this worker, so it must not assume the
    // main thread.
    checks_.emplace_back([onDone = std::move(onDone), status, delay] {
        std::this_thread::sleep_for(delay);
        onDone(status);
    });
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters)
{
    counter_.Count("LogEvent");
    Json line = Stamped();
    line["event"] = name;
    Json params = Json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // When two parameters share a name, the later one replaces the earlier.
        params[parameter.name] = ValueOf(parameter);
    }
    line["params"] = std::move(params);
    Append(std::move(line));
}

void LocalAnalyticsService::SetUserProperty(const std::string& key, const std::string& value)
{
    counter_.Count("SetUserProperty");
    Json line = Stamped();
    line["userProperty"] = key;
    line["value"] = value;
    Append(std::move(line));
}

void LocalAnalyticsService::Step(double unscaledDeltaTime)
{
    deferred_.Step(unscaledDeltaTime);
}

std::filesystem::path LocalAnalyticsService::FilePath()
{
    return DeviceInfo::Current().DataPath() / kFileName;
}

void LocalAnalyticsService::Append(Json line)
{
    // Text that is not valid UTF-8 is written with replacement characters rather than lost.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    // Keeps directory creation from throwing; the result of the append below is what gets
    // reported.
    std::error_code ignored;
    std::filesystem::create_directories(FilePath().parent_path(), ignored);
    // The completion may run after the service has been replaced, so it holds only the flag.
    AsyncFileIO::AppendBytes(FilePath(), std::vector<std::uint8_t>(text.begin(), text.end()),
                             [logged = writeFailureLogged_](const AsyncFileRequest& request) {
                                 // The flag stays set after the first failure, so a disk that
                                 // keeps failing logs one error and not one per event.
                                 if (!request.Succeeded() && !*logged) {
                                     *logged = true;
                                     Log::Error("[LocalAnalyticsService] cannot write analytics: " + request.Error());
                                 }
                             });
}

} // namespace engine
