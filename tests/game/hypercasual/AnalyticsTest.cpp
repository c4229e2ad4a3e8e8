/*
 * Checks what analytics sends, when and in which form. Events and user properties wait until the
 * SDK wrapper has finished a check on a worker thread, and ManualUpdate then sends them. The local
 * analytics service writes them to a file, which the fixture reads back as short text lines.
 * Revenue goes to the attribution service as well, without waiting for that check.
 */
#include "game/hypercasual/Analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KitTest.h"
#include "engine/core/Json.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/LocalAttributionService.h"
#include "engine/platform/Files.h"
#include "game/hypercasual/AnalyticsSdkWrapper.h"
#include "game/hypercasual/AttributionWrapper.h"

using engine::Json;
using Vornik::HyperCasual::Analytics;
using Vornik::HyperCasual::AnalyticsSdkWrapper;
using Param = Analytics::Param;

namespace {

class AnalyticsTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto service = std::make_unique<engine::LocalAnalyticsService>();
        // Kept before ownership moves to PlatformServices, so that tests can still set the check's
        // delay and result.
        service_ = service.get();
        engine::PlatformServices::SetAnalytics(std::move(service));
    }

    // The lines written so far: "event(param=value,...)" or "userProperty=value".
    static std::vector<std::string> Lines()
    {
        // Events are written through the asynchronous file layer, so it is shut down before the
        // file is read. Tests may send more afterwards and read again, as the queue test does.
        engine::AsyncFileIO::Shutdown();
        std::istringstream text(engine::Files::ReadAllText(engine::LocalAnalyticsService::FilePath()).contents);
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            const Json json = Json::parse(line);
            if (json.contains("userProperty")) {
                lines.push_back(json["userProperty"].get<std::string>() + "=" + json["value"].get<std::string>());
                continue;
            }
            // An event becomes its name followed by a space and name=value for each parameter, for
            // example \"level_start total_play_time=1.5\".
            std::string entry = json["event"].get<std::string>();
            for (const auto& [name, value] : json["params"].items()) {
                // Texts are taken as they are because dump would put quotation marks round them.
                // Other values use their JSON form.
                entry += " " + name + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
            }
            lines.push_back(entry);
        }
        return lines;
    }

    // Polls for at least a second in 1 ms steps before giving up. The ASSERT leaves only this
    // helper, so after a timeout the calling test carries on with the failure recorded.
    static void WaitForCheck(const AnalyticsSdkWrapper& wrapper)
    {
        for (int i = 0; i < 1000 && wrapper.Initializing(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(wrapper.Initializing());
    }

    engine::LocalAnalyticsService* service_ = nullptr;
    // The empty argument stands for the attribution wrapper, so this instance has none.
    Analytics analytics_{{}};
};

} // namespace

TEST_F(AnalyticsTest, EventsQueuedBeforeTheWrapperAreSentInOrderOnceItsWorkerCheckSucceeds)
{
    // The delay keeps the check running during the first ManualUpdate, which shows that nothing is
    // sent before the check has succeeded.
    service_->checkDelaySeconds = 0.05;
    analytics_.AddEvent(Analytics::EventType::LevelStart, std::vector<Param>{Param("total_play_time", 1.5)});
    analytics_.SetUserProperty({std::vector<std::pair<std::string, std::string>>{{"test_group_0", "v51"}}});
    // An event without a name is dropped and doesn't appear among the expected lines.
    analytics_.AddEvent(std::optional<std::string>(), std::vector<Param>{Param("dropped", std::int64_t{1})});
    analytics_.AddEvent("vq_first_open", std::vector<Param>{Param("install_time", std::int64_t{1767225600000000})});
    auto wrapper = std::make_shared<AnalyticsSdkWrapper>(false);
    analytics_.SetAnalyticsSdkWrapper(wrapper);
    analytics_.ManualUpdate();
    EXPECT_TRUE(Lines().empty());

    WaitForCheck(*wrapper);
    EXPECT_TRUE(wrapper->Ready());
    analytics_.ManualUpdate();
    // Added after the queue was sent, so it needs no further ManualUpdate and comes last.
    analytics_.AddErrorEvent("AddService.RewardedDisplayFailed");
    // The user property comes first although it was set after level_start. Properties go ahead of
    // the queued events, which keep their own order.
    EXPECT_EQ((std::vector<std::string>{"test_group_0=v51", "level_start total_play_time=1.5",
                                        "vq_first_open install_time=1767225600000000",
                                        "vq_error arg=AddService.RewardedDisplayFailed"}),
              Lines());
}

TEST_F(AnalyticsTest, ADummyOrAFailedCheckEmptiesTheQueueAndNeverSendsTheProperties)
{
    struct Case {
        const char* name;
        bool dummy;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"failed check", false}}) {
        SCOPED_TRACE(c.name);
        engine::test::LogCapture log;
        service_->dependencyStatus = engine::AnalyticsDependencyStatus::UnavailableDisabled;
        // Each case has its own instance, so nothing queued in the first can show up in the
        // second.
        Analytics analytics{{}};
        analytics.AddEvent("vq_level_fail");
        analytics.SetUserProperty({std::vector<std::pair<std::string, std::string>>{{"test_group_0", "v51"}}});
        auto wrapper = std::make_shared<AnalyticsSdkWrapper>(c.dummy);
        analytics.SetAnalyticsSdkWrapper(wrapper);
        WaitForCheck(*wrapper);
        analytics.ManualUpdate();
        EXPECT_FALSE(wrapper->Ready());
        // Neither what was queued before the check nor what is added after it may reach the file.
        analytics.SetUserProperty({std::vector<std::pair<std::string, std::string>>{{"test_group_1", "v53"}}});
        analytics.AddEvent("vq_store_review");
        EXPECT_TRUE(Lines().empty());
    }
}

TEST_F(AnalyticsTest, TextsAreCutToNinetyNineUnitsOfWholeCharacters)
{
    const std::string emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::string expected;
    };
    // The limit counts UTF-16 units and never splits a character. After 98 letters an emoji would
    // take units 99 and 100, so it is dropped whole and 98 remain. After 97 letters it ends on 99
    // and stays. In the two-byte case one accented letter replaces two x, leaving 119 units, of
    // which the letter and 98 x are kept: 99 units in 100 bytes.
    const Case cases[] = {
        {"150 ASCII characters", std::string(150, 'a'), std::string(99, 'a')},
        {"an emoji across unit 99", std::string(98, 'a') + emoji, std::string(98, 'a')},
        {"an emoji ending at unit 99", std::string(97, 'a') + emoji + "b", std::string(97, 'a') + emoji},
        {"two-byte characters count one unit each", std::string(120, 'x').replace(0, 2, "\xC3\xA9"),
         "\xC3\xA9" + std::string(98, 'x')},
        {"none", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Param("message", c.text).StringValue);
    }
}

TEST_F(AnalyticsTest, RevenueReachesTheAttributionServiceWhileAnalyticsIsNotReady)
{
    auto local = std::make_unique<engine::LocalAttributionService>();
    engine::LocalAttributionService* attribution = local.get();
    engine::PlatformServices::SetAttribution(std::move(local));
    auto* wrapper = engine::GameObject::Create("Kit")->AddComponent<Vornik::HyperCasual::AttributionWrapper>();
    // No SDK wrapper is ever set here, so the analytics side stays not ready throughout, and
    // ManualUpdate is not called either.
    Analytics analytics{wrapper};
    analytics.AddRevenueEvent("banner", 0.002, "Local", "unit", "home");
    ASSERT_EQ(1u, attribution->TrackedRevenues().size());
    const engine::AttributionAdRevenue& revenue = attribution->TrackedRevenues()[0];
    EXPECT_EQ(0.002, revenue.revenue);
    // The caller passes no currency. Analytics fills it in.
    EXPECT_EQ("USD", revenue.currency);
    EXPECT_EQ("Local", revenue.network);
    EXPECT_EQ("unit", revenue.adUnit);
    EXPECT_EQ("home", revenue.placement);

    // A missing wrapper is skipped.
    engine::DestroyImmediate(wrapper->GetGameObject());
    analytics.AddRevenueEvent("banner", 0.002, "Local", "unit", "home");
    EXPECT_EQ(1u, attribution->TrackedRevenues().size());
}

TEST_F(AnalyticsTest, APurchaseIsOneEventWithItsIdPriceAndCurrency)
{
    auto wrapper = std::make_shared<AnalyticsSdkWrapper>(false);
    analytics_.SetAnalyticsSdkWrapper(wrapper);
    // With the check finished, the purchase is sent directly and can be read back without a
    // ManualUpdate.
    WaitForCheck(*wrapper);
    Vornik::HyperCasual::Store::Item item("gem_pack", true);
    item.localizedPrice = 1.99;
    item.currencyCode = "USD";
    // The formatted price is set but doesn't appear in the event, which carries the number
    // instead.
    item.priceString = "$1.99";
    analytics_.AddPurchaseEvent(item);
    EXPECT_EQ((std::vector<std::string>{"vq_purchase id=gem_pack price=1.99 currency=USD"}), Lines());
}
