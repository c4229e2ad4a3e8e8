/*
 * Checks that analytics calls become JSON lines in a file, that failing writes are reported once,
 * and that the dependency check can finish on either kind of thread. The fixture points the data
 * path at a temporary directory and starts the clock at a fixed moment, so whole lines can be
 * compared. Writing goes through the asynchronous file layer, so a test must shut that layer down
 * before it reads the file, or pump its completions to see an error.
 */
#include "engine/platform/LocalAnalyticsService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/core/Json.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/AsyncFileIO.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/time/LocalClock.h"

using engine::AnalyticsDependencyStatus;
using engine::Json;
using engine::LocalAnalyticsService;

namespace {

class LocalAnalyticsServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedDataPath_ = engine::DeviceInfo::Current().DataPath();
        engine::DeviceInfo::Current().SetDataPath(temporary_.Path());
        // The lines carry a time stamp; the fixed start makes it "2026-01-01T00:00:00.000Z" in
        // each expected line.
        engine::LocalClock::UseStartMoment(engine::DateTime::FromCivil(2026, 1, 1));
    }
    void TearDown() override
    {
        // Pending writes are finished before the data path is restored, so none can land in the
        // real data directory.
        engine::AsyncFileIO::Shutdown();
        engine::DeviceInfo::Current().SetDataPath(savedDataPath_);
        engine::LocalClock::UseSystemClock();
    }

    // Every line written so far, parsed.
    static std::vector<Json> Lines()
    {
        // Shutting down waits for the queued writes; reading earlier could miss the last lines.
        engine::AsyncFileIO::Shutdown();
        std::istringstream text(engine::Files::ReadAllText(LocalAnalyticsService::FilePath()).contents);
        std::vector<Json> lines;
        for (std::string line; std::getline(text, line);) {
            lines.push_back(Json::parse(line));
        }
        return lines;
    }

    // Declared before the service and therefore destroyed after it, so the directory outlives its
    // writer.
    TemporaryDirectory temporary_;
    std::filesystem::path savedDataPath_;
    // Constructed before SetUp redirects the data path, so the service has to look the path up
    // later than its construction.
    LocalAnalyticsService service_;
};

} // namespace

TEST_F(LocalAnalyticsServiceTest, EventsAndUserPropertiesBecomeLinesInOrderWithTheirTypes)
{
    service_.LogEvent("vq_revenue", {{"placement", std::string("banner")}, {"revenue", 0.25},
                                     {"install_time", std::int64_t{1767225600000000}}});
    // JSON has no notation for infinities or NaN, so these values are expected as strings.
    service_.LogEvent("odd", {{"up", std::numeric_limits<double>::infinity()},
                              {"down", -std::numeric_limits<double>::infinity()},
                              {"none", std::numeric_limits<double>::quiet_NaN()}});
    service_.SetUserProperty("test_group_0", "v51");
    service_.LogEvent(LocalAnalyticsService::kEventLevelStart);

    const std::vector<Json> lines = Lines();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(Json::parse(R"({"time": "2026-01-01T00:00:00.000Z", "frame": 0, "event": "vq_revenue",
                              "params": {"placement": "banner", "revenue": 0.25, "install_time": 1767225600000000}})"),
              lines[0]);
    // Json equality treats an integer and a float of the same value as equal, so the comparison
    // above cannot tell whether the type survived.
    EXPECT_TRUE(lines[0]["params"]["install_time"].is_number_integer());
    EXPECT_EQ(Json::parse(R"({"up": "Infinity", "down": "-Infinity", "none": "NaN"})"), lines[1]["params"]);
    EXPECT_EQ(Json::parse(R"({"time": "2026-01-01T00:00:00.000Z", "frame": 0, "userProperty": "test_group_0",
                              "value": "v51"})"),
              lines[2]);
    EXPECT_EQ("level_start", lines[3]["event"]);
    // An event logged without parameters still has an empty "params" object.
    EXPECT_EQ(Json::object(), lines[3]["params"]);
}

TEST_F(LocalAnalyticsServiceTest, AFailedWriteIsLoggedOnceAsAnError)
{
    engine::Files::WriteAllText(temporary_.Path() / "file", "x");
    // The data path is now a regular file, and no file can be created below one, so each write
    // fails.
    engine::DeviceInfo::Current().SetDataPath(temporary_.Path() / "file");
    engine::test::LogCapture log;
    // Write results reach the service when this thread pumps completions. Fifty rounds of 2 ms
    // give the worker about 100 ms to fail.
    const auto pumpAWhile = [] {
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine::AsyncFileIO::PumpCompletions();
        }
    };
    service_.LogEvent("a");
    service_.LogEvent("b");
    pumpAWhile();
    // Logged after the first failure has been delivered, so a single error shows that the service
    // remembers it, not just that two queued writes shared a report.
    service_.LogEvent("c");
    pumpAWhile();
    EXPECT_EQ(1u, log.errors.size());
}

TEST_F(LocalAnalyticsServiceTest, TheDependencyCheckCompletesOnAWorkerOrInALaterFrameAsTold)
{
    std::atomic<bool> done{false};
    std::thread::id completedOn;
    service_.dependencyStatus = AnalyticsDependencyStatus::UnavailableMissing;
    service_.CheckDependencies([&](AnalyticsDependencyStatus status) {
        // This plain variable is written before the atomic flag and read after the flag was seen
        // set, which makes the access from two threads well ordered.
        completedOn = std::this_thread::get_id();
        EXPECT_EQ(AnalyticsDependencyStatus::UnavailableMissing, status);
        done = true;
    });
    // Gives up after roughly a second, so a check that never answers fails the test instead of
    // hanging it.
    for (int i = 0; i < 1000 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    EXPECT_NE(std::this_thread::get_id(), completedOn);

    done = false;
    service_.checkOnWorkerThread = false;
    service_.checkDelaySeconds = 0.5;
    service_.CheckDependencies([&](AnalyticsDependencyStatus) { done = true; });
    // The delay of 0.5 seconds needs two steps of 0.25: after the first the callback must still be
    // waiting.
    service_.Step(0.25);
    EXPECT_FALSE(done);
    service_.Step(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(2, service_.Counter().Calls("CheckDependencies"));
}
