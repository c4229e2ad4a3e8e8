/*
 * Checks a local attribution service that answers with an organic record and keeps what is tracked
 * through it. Callbacks are held until the next Step(), and each is answered once. Without an app
 * token the service stays silent, while tracking works even on a service that was not started.
 */
#include "engine/platform/LocalAttributionService.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LogCapture.h"

using engine::AttributionRecord;
using engine::LocalAttributionService;

namespace {

// Collects the records a callback receives. The callback points back at this object, so the object
// must stay in place for as long as the service may call it.
struct Answers {
    std::vector<AttributionRecord> records;
    engine::AttributionService::AttributionCallback Callback()
    {
        return [this](const AttributionRecord& record) { records.push_back(record); };
    }
};

engine::AttributionConfig WithToken(std::optional<std::string> token, Answers& answers)
{
    engine::AttributionConfig config;
    config.appToken = std::move(token);
    config.onAttributionChanged = answers.Callback();
    return config;
}

} // namespace

TEST(LocalAttributionService, AnswersOrganicTheFrameAfterTheStartAndEachRequest)
{
    LocalAttributionService service;
    Answers started;
    Answers requested;
    service.Start(WithToken("abcdefghijkl", started));
    service.RequestAttribution(requested.Callback());
    EXPECT_TRUE(started.records.empty());
    // A step of zero length is enough: the answer waits for the next step, not for time to pass.
    service.Step(0.0);
    ASSERT_EQ(1u, started.records.size());
    ASSERT_EQ(1u, requested.records.size());
    EXPECT_EQ("Organic", started.records[0].trackerName);
    EXPECT_EQ("Organic", started.records[0].network);
    EXPECT_EQ("", started.records[0].campaign);
    EXPECT_FALSE(started.records[0].costAmount);
    // A further step brings no second answer to the same start.
    service.Step(1.0);
    EXPECT_EQ(1u, started.records.size());
}

TEST(LocalAttributionService, WithoutAnAppTokenNothingAnswers)
{
    // A missing token and an empty one are treated alike, and an explicit request goes unanswered
    // too.
    for (const std::optional<std::string>& token : {std::optional<std::string>(), std::optional<std::string>("")}) {
        engine::test::LogCapture log;
        LocalAttributionService service;
        Answers answers;
        service.Start(WithToken(token, answers));
        service.RequestAttribution(answers.Callback());
        service.Step(1.0);
        EXPECT_TRUE(answers.records.empty());
    }
}

TEST(LocalAttributionService, EventsWithoutATokenAreRefusedWithAWarningAndTheRestKept)
{
    engine::test::LogCapture log;
    LocalAttributionService service;
    service.TrackEvent({std::nullopt, 1.5, "USD"});
    service.TrackEvent({"", std::nullopt, ""});
    service.TrackEvent({"tok123", std::nullopt, ""});
    service.TrackAdRevenue({engine::AttributionAdRevenue::kSourceAdMediation, 0.01, "USD", "Local", "unit", "p"});
    // One warning each for the absent and the empty token; the ad revenue needs no token and adds
    // none.
    EXPECT_EQ(2u, log.warnings.size());
    ASSERT_EQ(1u, service.TrackedEvents().size());
    EXPECT_EQ("tok123", service.TrackedEvents()[0].token);
    ASSERT_EQ(1u, service.TrackedRevenues().size());
    // The counter includes refused calls: three were made, one event was kept.
    EXPECT_EQ(3, service.Counter().Calls("TrackEvent"));
}
