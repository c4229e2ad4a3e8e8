#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/CallCounter.h"
#include "engine/platform/DeferredCalls.h"

namespace engine {

// The analytics service where there is no SDK. Events and user properties become JSON lines
// in analytics.jsonl in the data directory, appended in order by the file worker:
//   {"time": "2026-01-01T00:00:01.500Z", "frame": 90, "event": "vq_error", "params": {"arg": "x"}}
//   {"time": "...", "frame": 90, "userProperty": "test_group_0", "value": "v51"}
// Value types are kept; infinite and NaN doubles are written as the strings "Infinity",
// "-Infinity" and "NaN". The start-up check completes on a worker thread unless told to
// complete on the main thread.
class LocalAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    ~LocalAnalyticsService() override;

    void CheckDependencies(DependencyCheckDone onDone) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;
    void Step(double unscaledDeltaTime) override;

    // In the current data directory.
    static std::filesystem::path FilePath();
    const CallCounter& Counter() const { return counter_; }

    AnalyticsDependencyStatus dependencyStatus = AnalyticsDependencyStatus::Available;
    bool checkOnWorkerThread = true;
    double checkDelaySeconds = 0.0;

private:
    void Append(Json line);

    std::vector<std::thread> checks_;
    DeferredCalls deferred_;
    CallCounter counter_;
    std::shared_ptr<bool> writeFailureLogged_ = std::make_shared<bool>(false);
};

} // namespace engine
