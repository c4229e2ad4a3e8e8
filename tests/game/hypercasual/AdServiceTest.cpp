/*
 * Drives the advertisement service against the local mediation service, with simulated frames of
 * half a second. The fixture installs that service, records the analytics events and steps the
 * started services from the application's update hook. Tests set the fill, delays or failures
 * first, then start a service, run frames and read its state, the SDK call counts and the recorded
 * events. Loading, back-off, display, clicks, revenue, country and failed starts are covered.
 */
#include "game/hypercasual/AdService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KitTest.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

using engine::AdKind;
using engine::Time;
using Vornik::HyperCasual::AdService;
using Vornik::HyperCasual::Analytics;

namespace {

struct TestKeys : Vornik::AdKeys {
    std::optional<std::string> InterstitialAdUnitId() const override { return "inter"; }
    std::optional<std::string> RewardedAdUnitId() const override { return "reward"; }
    std::optional<std::string> BannerAdUnitId() const override { return "banner"; }
};

// The fixture keeps plain pointers to the services it steps. A test that destroys one must also
// take it out of started_, or the next frame would step a dead object.
class AdServiceTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto local = std::make_unique<engine::LocalAdMediationService>();
        // The pointer is taken before the move, because afterwards PlatformServices owns the
        // service and `local` is null.
        sdk_ = local.get();
        engine::PlatformServices::SetAds(std::move(local));
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            // No load delay and an equal minimum and maximum display time make the frame on which
            // things happen predictable. Tests that need other values set them afterwards.
            sdk_->Settings(kind).loadDelay = 0.0;
            sdk_->Settings(kind).displayMinSeconds = sdk_->Settings(kind).displayMaxSeconds = 2.0;
        }
        analytics_.SetAnalyticsSdkWrapper(recorder_);
        application_->Loop().UpdateHook().Subscribe([this] {
            for (AdService* ads : started_) {
                ads->ManualUpdate();
            }
        });
    }

    // A service on its own object, with an emergency button, started with the test keys and
    // stepped every frame as the hub steps it.
    AdService* StartAdService(std::shared_ptr<Vornik::AdKeys> keys = std::make_shared<TestKeys>())
    {
        auto* ads = engine::GameObject::CreateUI("AdService")->AddComponent<AdService>();
        // A further call overwrites button_, so it refers to the button of the service started
        // last.
        button_ = engine::GameObject::CreateUI("Emergency")->AddComponent<engine::Button>();
        ads->emergencyNextButton = button_;
        engine::StartRoutine(*ads, ads->CoStart({}, &analytics_, std::move(keys)));
        started_.push_back(ads);
        // The update hook steps the service in these frames, so its first load may already have
        // been asked for when the caller gets it. SDK settings that concern this load must be made
        // before the call.
        RunFrames(2);
        return ads;
    }

    // Runs frames until the condition holds (at most `limit`); whether it did.
    template <class Condition>
    bool RunUntil(Condition condition, int limit = 1000)
    {
        // The condition is asked before each frame, so one that already holds costs no frame. It
        // is asked once more for the result and should therefore have no side effects. The default
        // limit is 1000 frames, or 500 s.
        for (int i = 0; i < limit && !condition(); ++i) {
            RunFrame();
        }
        return condition();
    }

    // A tap in the next frame.
    static void Tap(engine::Vector2 position)
    {
        engine::ScriptedInput script;
        // The press falls in the next frame and the release in the one after, so a caller runs two
        // frames before scripting another tap.
        script.Add(Time::FrameCount() + 1, 1, engine::TouchPhase::Began, position);
        script.Add(Time::FrameCount() + 2, 1, engine::TouchPhase::Ended, position);
        engine::Input::SetScript(script);
    }

    std::vector<std::string> EventsNamed(const std::string& prefix) const
    {
        std::vector<std::string> found;
        // rfind with position 0 matches only at the start. A prefix with its closing bracket
        // demands that no further parameters follow, and one left open accepts them.
        std::copy_if(recorder_->events.begin(), recorder_->events.end(), std::back_inserter(found),
                     [&](const std::string& event) { return event.rfind(prefix, 0) == 0; });
        return found;
    }

    engine::LocalAdMediationService* sdk_ = nullptr;
    std::shared_ptr<kit_test::RecordingSdkWrapper> recorder_ = std::make_shared<kit_test::RecordingSdkWrapper>();
    Analytics analytics_{{}};
    engine::Ref<engine::Button> button_;
    std::vector<AdService*> started_;
};

// The real times of the frames after which `happened` answers true.
template <class Step, class Happened>
std::vector<double> Moments(Step step, int frames, Happened happened)
{
    std::vector<double> at;
    for (int i = 0; i < frames; ++i) {
        // One step is followed by exactly one question, so the predicate may keep state between
        // calls, as those built on std::exchange do.
        step();
        if (happened()) {
            at.push_back(Time::RealTimeSinceStartAsDouble());
        }
    }
    return at;
}

std::vector<double> Intervals(const std::vector<double>& moments)
{
    std::vector<double> intervals;
    // Starting at 1 gives one interval fewer than there are moments, and none for an empty or
    // single-entry list.
    for (std::size_t i = 1; i < moments.size(); ++i) {
        intervals.push_back(moments[i] - moments[i - 1]);
    }
    return intervals;
}

} // namespace

TEST_F(AdServiceTest, WithoutFillTheRetriesBackOffFromTwoToSixtyFourSeconds)
{
    // Set before the start, since the first load already happens inside StartAdService.
    sdk_->Settings(AdKind::Interstitial).fill = false;
    AdService* ads = StartAdService();
    int loads = sdk_->Counter().Calls("LoadInterstitial");
    ASSERT_EQ(1, loads); // the first load starts in the first frame stepped after the start
    // The first load lies before the frames that Moments watches, so its time is put in by hand.
    // Without it the 2 s interval would be missing.
    std::vector<double> moments{Time::RealTimeSinceStartAsDouble()};
    // 400 frames are 200 s. The seven intervals add up to 190 s, and another 64 s would end at 254
    // s, so exactly eight loads fit.
    const auto later = Moments([this] { RunFrame(); }, 2 * 200, [&] {
        const int now = sdk_->Counter().Calls("LoadInterstitial");
        // exchange stores the new count and returns the old one, so the answer is true only in the
        // frame in which a load was added.
        return std::exchange(loads, now) != now;
    });
    moments.insert(moments.end(), later.begin(), later.end());
    // The doubles can be compared exactly because the frame times are multiples of 0.5, which
    // binary floating point holds without rounding.
    EXPECT_EQ((std::vector<double>{2, 4, 8, 16, 32, 64, 64}), Intervals(moments));
    EXPECT_EQ(8, ads->InterstitialLoadFailCount());
}

TEST_F(AdServiceTest, OfflineTheLoadIsRetriedEveryTwoSecondsWithoutAskingTheSdk)
{
    // Switched off before the start, so that the very first attempt already finds no connection.
    engine::DeviceInfo::Current().SetInternetReachable(false);
    AdService* ads = StartAdService();
    float before = ads->InterstitialLoadTimer();
    // No SDK call marks an attempt here, so it is recognised by the countdown jumping up again. In
    // 20 frames, or 10 s, that happens five times, which gives four intervals.
    const auto attempts = Moments([this] { RunFrame(); }, 2 * 10, [&] {
        const float now = ads->InterstitialLoadTimer();
        // The count stays at 1 through the retries, which is why the wait stays at 2 s and does
        // not double.
        EXPECT_EQ(1, ads->InterstitialLoadFailCount());
        return std::exchange(before, now) < now;
    });
    EXPECT_EQ((std::vector<double>{2, 2, 2, 2}), Intervals(attempts));
    EXPECT_EQ(0, sdk_->Counter().Calls("LoadInterstitial"));
}

TEST_F(AdServiceTest, ARewardedLoadInItsCycleHoldsTheInterstitialCountdown)
{
    sdk_->Settings(AdKind::Interstitial).fill = false;
    // A delay of 1000 s keeps the rewarded load running for the whole test, while the interstitial
    // fails at once and starts its countdown.
    sdk_->Settings(AdKind::Rewarded).loadDelay = 1000.0;
    AdService* ads = StartAdService();
    ASSERT_TRUE(RunUntil([&] { return ads->InterstitialLoadFailCount() == 1; }));
    ads->LoadRewarded();
    RunFrame();
    EXPECT_TRUE(ads->IsRewardedLoading());
    const float held = ads->InterstitialLoadTimer();
    ASSERT_GT(held, 0.0f);
    // 20 frames are 10 s, well beyond the 2 s wait after a first failure. A countdown that kept
    // running would have led to a second load.
    RunFrames(20);
    EXPECT_EQ(held, ads->InterstitialLoadTimer());
    EXPECT_EQ(1, sdk_->Counter().Calls("LoadInterstitial"));

    // Loading already: asking again changes nothing.
    ads->LoadRewarded();
    EXPECT_TRUE(ads->IsRewardedLoading());
}

TEST_F(AdServiceTest, LoadRewardedDuringTheLongestBackoffLoadsOnTheNextFrame)
{
    sdk_->Settings(AdKind::Rewarded).fill = false;
    AdService* ads = StartAdService();
    EXPECT_FALSE(ads->IsRewardedQueued()); // idle until asked
    ads->LoadRewarded();
    // The waits before the sixth failure are 2, 4, 8, 16 and 32 s, 62 s together, which fits
    // easily in RunUntil's limit. The sixth failure starts the 64 s wait.
    ASSERT_TRUE(RunUntil([&] { return ads->RewardedLoadFailCount() == 6; }));
    RunFrame();
    ASSERT_GT(ads->RewardedLoadTimer(), 60.0f);
    const int loads = sdk_->Counter().Calls("LoadRewarded");
    // A request made during the wait cuts it short, so the SDK is asked in the very next frame
    // although over 60 s were left.
    ads->LoadRewarded();
    RunFrame();
    EXPECT_EQ(loads + 1, sdk_->Counter().Calls("LoadRewarded"));
}

TEST_F(AdServiceTest, AStuckAdvertisementOffersTheEmergencyButtonAtFiveUnscaledSecondsEvenWhenTimeStands)
{
    // With a scale of 0 scaled time stands still, so the second pass succeeds only if the waiting
    // time is measured unscaled.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        auto& settings = sdk_->Settings(AdKind::Interstitial);
        settings.stuck = true;
        settings.displayMinSeconds = settings.displayMaxSeconds = 1.0;
        AdService* ads = StartAdService();
        ASSERT_TRUE(RunUntil([&] { return ads->InterstitialReady(); }));
        // Changed only once the advertisement is ready, so the loading before it runs at normal
        // speed in both passes.
        Time::SetTimeScale(timeScale);
        // The routine runs up to its first wait inside StartRoutine, which is why Playing can be
        // checked without running a frame.
        engine::StartRoutine(*ads, ads->CoShowInterstitial("level"));
        EXPECT_TRUE(ads->Playing());
        EXPECT_FALSE(ads->LastAdShown());
        // The show's own frame counts 0.5 s; nine more reach 5 s.
        RunFrames(8);
        EXPECT_FALSE(ads->AnyVisible());
        RunFrame();
        EXPECT_TRUE(ads->AnyVisible());
        // The placeholder, set to one second, has gone by now, yet the show still waits for its
        // end. The button is the way out.
        EXPECT_FALSE(sdk_->PlaceholderOpen());

        // Raising the click ends the show at once, without a frame in between, and the
        // advertisement counts as shown.
        button_->onClick.Raise();
        EXPECT_FALSE(ads->Playing());
        EXPECT_TRUE(ads->LastAdShown());
        EXPECT_FALSE(ads->AnyVisible());
        RunFrame();
        EXPECT_FALSE(ads->AnyVisible());
        Time::SetTimeScale(1.0f);
        engine::DestroyImmediate(ads->GetGameObject());
        // The update hook would otherwise call ManualUpdate on the destroyed service in the next
        // pass.
        started_.clear();
        sdk_->Settings(AdKind::Interstitial).stuck = false;
    }
}

TEST_F(AdServiceTest, ARewardedAdvertisementRewardsBeforeItIsHiddenAndThenStaysIdle)
{
    AdService* ads = StartAdService();
    ads->LoadRewarded();
    ASSERT_TRUE(RunUntil([&] { return ads->RewardedReady(); }));
    engine::StartRoutine(*ads, ads->CoShowRewarded());
    ASSERT_TRUE(ads->Playing());
    ASSERT_TRUE(RunUntil([&] { return !ads->Playing(); }));
    EXPECT_TRUE(ads->LastRewardedReceived());
    EXPECT_TRUE(ads->LastAdShown());
    // Five more seconds pass without another load. Unlike the interstitial, a rewarded
    // advertisement is loaded only on request.
    RunFrames(10);
    EXPECT_FALSE(ads->IsRewardedQueued());
    EXPECT_EQ(1, sdk_->Counter().Calls("LoadRewarded"));
    EXPECT_EQ(1u, EventsNamed("vq_revenue(placement=rewarded").size());
}

TEST_F(AdServiceTest, ClicksCountOncePerAdvertisementAndNoRevenueMakesNoEvent)
{
    sdk_->Settings(AdKind::Interstitial).revenuePerImpression = 0.0;
    // Four seconds are eight frames, enough for both taps, which take five frames with the one
    // before them.
    sdk_->Settings(AdKind::Interstitial).displayMinSeconds = sdk_->Settings(AdKind::Interstitial).displayMaxSeconds =
        4.0;
    AdService* ads = StartAdService();
    ASSERT_TRUE(RunUntil([&] { return ads->InterstitialReady(); }));
    for (int shown = 1; shown <= 2; ++shown) {
        engine::StartRoutine(*ads, ads->CoShowInterstitial("level"));
        RunFrame();
        Tap({10, 600});
        RunFrames(2);
        Tap({20, 600});
        RunFrames(2);
        // The second tap on the same advertisement adds nothing, so the total equals the number of
        // advertisements shown.
        EXPECT_EQ(static_cast<std::size_t>(shown), EventsNamed("vq_ad_click(placement=interstitial)").size());
        ASSERT_TRUE(RunUntil([&] { return !ads->Playing(); }));
        // The service loads the next interstitial by itself, and the second pass can't show one
        // before it is ready.
        ASSERT_TRUE(RunUntil([&] { return ads->InterstitialReady(); }));
    }
    EXPECT_TRUE(EventsNamed("vq_revenue(placement=interstitial").empty());

    // Banner: two presses between two revenue reports are one click.
    EXPECT_TRUE(sdk_->BannerVisible("banner"));
    EXPECT_EQ(1u, EventsNamed("vq_revenue(placement=banner").size());
    Tap({10, 10});
    RunFrames(2);
    Tap({10, 10});
    RunFrames(2);
    EXPECT_EQ(1u, EventsNamed("vq_ad_click(placement=banner)").size());
}

TEST_F(AdServiceTest, ShowingWithNothingLoadedOrAlreadyPlaying)
{
    sdk_->Settings(AdKind::Interstitial).fill = false;
    AdService* ads = StartAdService();
    engine::StartRoutine(*ads, ads->CoShowInterstitial("level"));
    EXPECT_FALSE(ads->Playing());
    EXPECT_FALSE(ads->LastAdShown());
    EXPECT_EQ(1u, EventsNamed("vq_interstitial_not_ready").size());

    // Without an interstitial id nothing is reported.
    AdService* unkeyed = StartAdService(std::make_shared<Vornik::AdKeys>());
    engine::StartRoutine(*unkeyed, unkeyed->CoShowInterstitial("level"));
    EXPECT_EQ(1u, EventsNamed("vq_interstitial_not_ready").size());
    EXPECT_EQ(1, sdk_->Counter().Calls("CreateBanner"));
}

TEST_F(AdServiceTest, TheCountryCodeIsUpperCasedBeforeTheChinaTest)
{
    struct Case {
        const char* code;
        bool china;
    };
    for (const Case& c : {Case{"cn", true}, Case{"CHN", true}, Case{"china", true}, Case{"us", false}, Case{"", false}}) {
        SCOPED_TRACE(c.code);
        sdk_->countryCode = c.code;
        // A new service is started for each code after it is set. Upper-casing turns \"cn\" into
        // \"CN\" and \"china\" into \"CHINA\", so the two-letter, three-letter and full forms all
        // match.
        EXPECT_EQ(c.china, StartAdService()->IsInChina());
    }
}

TEST_F(AdServiceTest, AFailedSdkStartIsLoggedAndLeavesTheServiceReadyWithNothingToLoad)
{
    sdk_->initializeThrows = true;
    engine::test::LogCapture log;
    AdService* ads = StartAdService();
    RunFrames(10);
    // The exception becomes a single log entry. Ten further frames neither repeat it nor ask for a
    // load.
    EXPECT_EQ(1u, log.errors.size());
    EXPECT_EQ(0, sdk_->Counter().Calls("LoadInterstitial"));
    EXPECT_FALSE(ads->InterstitialReady());
}
