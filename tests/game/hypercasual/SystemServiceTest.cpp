/*
 * Runs the SystemService hub over local ad, vibration and analytics services and checks what it
 * stores, logs and reports. Start builds the kit object, instantiates the hub from its template
 * and calls ManualStart, so a stored record or device setting that start should see has to be in
 * place before that call. Tests then step frames of a fixed length and read results from the hub,
 * from the preference record as JSON and from the analytics file. Stop and Restart tear the hub
 * and kit down so that one test can cover several runs over the same data.
 */
#include "game/hypercasual/SystemService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "KitTest.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Template.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/LocalVibrationService.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Screen.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/hypercasual/AbTestsBase.h"
#include "game/hypercasual/AdService.h"
#include "game/hypercasual/AttributionWrapper.h"
#include "game/hypercasual/CpiTestKit.h"
#include "game/hypercasual/ResolutionSettings.h"
#include "game/hypercasual/SoundManager.h"

using engine::Json;
using Vornik::HyperCasual::AbTestEntry;
using Vornik::HyperCasual::AbTestsBase;
using Vornik::HyperCasual::AbTestValueList;
using Vornik::HyperCasual::CpiTestKit;
using Vornik::HyperCasual::SystemService;

namespace {

constexpr const char* kKey = SystemService::kSaveDataKey;

engine::PreferenceStore& Prefs() { return engine::Preferences::Shared(); }

// A small player record, as the game nests its own.
struct PlayerRecord {
    std::int32_t levelIndex = 0;
    std::int64_t money = 0;
    std::string skin = "Yellow";

    // These names become the keys of the nested JSON text, where a test looks up "money" directly.
    void Fields(engine::FieldVisitor& v)
    {
        v.Field("levelIndex", levelIndex);
        v.Field("money", money);
        v.Field("skin", skin);
    }
    // Compares all three fields, so a loaded record equal to PlayerRecord() shows that nothing but
    // defaults came back.
    bool operator==(const PlayerRecord&) const = default;
};

std::vector<std::optional<AbTestEntry>> TwoTestsWithAGap()
{
    // Position 1 is left empty on purpose: the stored group list must keep three places, with an
    // empty string in the middle, so that entry 2 is still found at index 2.
    return {AbTestEntry(0, "LevelTable", {"v103mi2", "v106fu1", "v110fu1", "v111fu1"}), std::nullopt,
            AbTestEntry(2, "InterstitialInterval", {"v51", "v53", "v55"})};
}

enum class GameTest { LevelTable = 0, InterstitialInterval = 1 };

} // namespace

// The unnamed namespace is closed before this, because a specialisation of an engine template must
// be declared in a namespace that encloses engine. It also has to precede any code that would
// instantiate the primary template for GameTest.
template <>
struct engine::EnumNames<GameTest> {
    static constexpr engine::EnumName<GameTest> table[] = {{GameTest::LevelTable, "LevelTable"},
                                                           {GameTest::InterstitialInterval, "InterstitialInterval"}};
};

namespace {

// The game's catalogue as the game writes it: default groups first, read back by entry.
class GameCatalogue final : public AbTestsBase {
public:
    void FetchAssigned(const AbTestValueList& values) override
    {
        // A test without an assigned group reads as an empty string instead of an empty optional.
        levelTable = values.GetTestGroupStringValue(levelTableEntry).value_or("");
        interval = values.GetTestGroupStringValue(intervalEntry).value_or("");
    }

    std::optional<AbTestEntry> levelTableEntry{AbTestEntry(0, "LevelTable", {"v103mi2", "v106fu1"})};
    std::optional<AbTestEntry> intervalEntry{AbTestEntry(1, "InterstitialInterval", {"v51", "v53", "v55"})};
    std::string levelTable;
    std::string interval;

protected:
    void OnCreateEntries() override
    {
        // The same entries supply the names and values here and serve as lookup keys in
        // FetchAssigned, so their indices 0 and 1 have to agree with the GameTest values.
        Set<GameTest>(levelTableEntry->prefix, levelTableEntry->values);
        Set<GameTest>(intervalEntry->prefix, intervalEntry->values);
    }
};

class SystemServiceTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto ads = std::make_unique<engine::LocalAdMediationService>();
        for (engine::AdKind kind : {engine::AdKind::Banner, engine::AdKind::Interstitial, engine::AdKind::Rewarded}) {
            // Advertisements load without delay, and equal minimum and maximum times fix each
            // display at 2 s. With frames of 0.1 s that is about 20 frames, which lets tests count
            // on an advertisement still playing after a few of them.
            ads->Settings(kind).loadDelay = 0.0;
            ads->Settings(kind).displayMinSeconds = ads->Settings(kind).displayMaxSeconds = 2.0;
        }
        auto vibration = std::make_unique<engine::LocalVibrationService>();
        vibration_ = vibration.get();
        engine::PlatformServices::SetVibration(std::move(vibration));
        UseLocalServices(std::move(ads));
    }

    void TearDown() override
    {
        KitTest::TearDown();
        // Quality levels and the requested resolution are static state that outlives the fixture,
        // so both are put back; otherwise one test's presets would leak into the next.
        engine::QualitySettings::SetLevels(savedQualityLevels_);
        engine::Screen::ResetResolution();
    }

    // Tests translate frame counts into seconds with this step: 599 frames make 59.9 s, and five
    // frames make 0.5 s.
    double FrameTime() const override { return 0.1; }

    // The hub from its template, started as the game starts it; `configure` runs before.
    SystemService* Start(std::function<void(SystemService&)> configure = {})
    {
        return Start(TwoTestsWithAGap(), std::move(configure));
    }
    SystemService* Start(std::vector<std::optional<AbTestEntry>> entries,
                         std::function<void(SystemService&)> configure = {})
    {
        engine::GameObject* kitObject = engine::GameObject::Create("Kit");
        auto* wrapper = kitObject->AddComponent<Vornik::HyperCasual::AttributionWrapper>();
        kit_ = kitObject->AddComponent<CpiTestKit>();
        kit_->attributionWrapper = wrapper;
        const auto hubTemplate = engine::Resources::Load<engine::Template>("Vornik/Prefabs/SystemService");
        hubObject_ = engine::Instantiate(*hubTemplate);
        SystemService* hub = hubObject_->GetComponent<SystemService>();
        // The hub exists by now but has not been started, so `configure` can change both the hub
        // and the device values that ManualStart reads.
        if (configure) {
            configure(*hub);
        }
        hub->ManualStart(*kit_, std::move(entries));
        return hub;
    }

    // As a new run of the application over the same data directory.
    SystemService* Restart(std::function<void(SystemService&)> configure = {})
    {
        Stop();
        // Reopening after the hub is gone makes the next run see only what reached the file, not
        // values still held in memory.
        engine::Preferences::Reopen();
        return Start(std::move(configure));
    }

    void Stop()
    {
        // Destroyed at once rather than at the end of a frame, since callers may Start again
        // without running one. Both pointers are kept as they are, so each Stop needs its own
        // Start before it.
        engine::DestroyImmediate(hubObject_);
        engine::DestroyImmediate(kit_->GetGameObject());
    }

    // The render settings then keep whatever density the record asks for.
    static void OnAScreenOfNoSize(SystemService&) { engine::DeviceInfo::Current().SetScreenSize(0, 0); }

    static Json Stored() { return Json::parse(Prefs().GetString(kKey)); }

    static void Store(const std::string& text)
    {
        Prefs().SetString(kKey, text);
        // An ASSERT macro returns from the enclosing function, which therefore has to return void.
        // A failed save leaves this helper only; the calling test goes on, marked as failed.
        ASSERT_TRUE(Prefs().Save());
    }

    // Every line of analytics.jsonl so far.
    static std::vector<Json> Lines()
    {
        // The asynchronous writer is shut down before the file is read. Tests poll this method
        // between frames, as the attribution test does through Events, so later lines must still
        // be written after a shutdown.
        engine::AsyncFileIO::Shutdown();
        std::istringstream text(engine::Files::ReadAllText(engine::LocalAnalyticsService::FilePath()).contents);
        std::vector<Json> lines;
        for (std::string line; std::getline(text, line);) {
            lines.push_back(Json::parse(line));
        }
        return lines;
    }

    static std::vector<Json> Events(const std::string& name)
    {
        std::vector<Json> found;
        for (const Json& line : Lines()) {
            // Lines that hold a user property have no "event" key; the empty default makes them
            // compare unequal instead of throwing.
            if (line.value("event", "") == name) {
                found.push_back(line);
            }
        }
        return found;
    }

    template <class Condition>
    bool RunUntil(Condition condition, int limit = 1000)
    {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // last call after the loop tells success on the final frame from running out of frames;
        // the default limit of 1000 equals 100 s at 0.1 s a frame.
        for (int i = 0; i < limit && !condition(); ++i) {
            RunFrame();
        }
        return condition();
    }

    // Runs the routine to its end; whether it ended within the limit.
    bool RunToEnd(SystemService& hub, engine::Routine routine, int limit = 1000)
    {
        bool ended = false;
        // The lambda takes everything as parameters and captures nothing. Parameters are moved
        // into the coroutine frame, whereas captures would live in the lambda object, which is
        // destroyed at the end of this statement while the routine may still be waiting.
        engine::StartRoutine(hub, [](engine::Routine inner, bool& done) -> engine::Routine {
            co_await std::move(inner);
            done = true;
        }(std::move(routine), ended));
        return RunUntil([&] { return ended; }, limit);
    }

    // Initialised when the fixture is constructed, before SetUp and before any hub starts, so it
    // holds the levels TearDown must restore.
    const std::vector<engine::QualityLevel> savedQualityLevels_ = engine::QualitySettings::Levels();
    engine::LocalVibrationService* vibration_ = nullptr;
    CpiTestKit* kit_ = nullptr;
    engine::GameObject* hubObject_ = nullptr;
};

} // namespace

TEST_F(SystemServiceTest, FirstRunStoresTheRecordAndDrawsGroupsAndTheSecondSendsNoFirstOpen)
{
    SystemService* hub = Start();
    EXPECT_FALSE(hub->HasUserData());
    RunFrames(3);

    const Json stored = Stored();
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored.items()) {
        keys.push_back(key);
    }
    // The expected names are not in alphabetical order, so this pins the order in which the fields
    // are written as well as their set.
    EXPECT_EQ((std::vector<std::string>{"totalPlayTime", "vibrationEnabled", "soundEnabled", "testGroupAssigned",
                                        "reviewRequested", "testGroupValues", "urpDpi", "msaa",
                                        "shadowCascadeEnabled", "firstOpenTime", "userData", "prevFps", "prevUrpDpi",
                                        "prevMsaa", "prevShadowCascadeEnabled", "dFpsPerReso"}),
              keys);
    EXPECT_EQ("2026-01-01T00:00:00Z", stored["firstOpenTime"]);
    const auto groups = stored["testGroupValues"].get<std::vector<std::string>>();
    ASSERT_EQ(3u, groups.size());
    // rfind with position 0 can match only at the very start, which makes it a prefix test. The
    // drawn value itself is random, so only the part shared by the candidates is checked.
    EXPECT_EQ(0u, groups[0].rfind("LevelTable_v1", 0));
    EXPECT_EQ("", groups[1]);
    EXPECT_EQ(0u, groups[2].rfind("InterstitialInterval_v5", 0));
    // Dropping 11 characters removes "LevelTable_", ten letters and the underscore, and leaves the
    // bare value that the lookup returns.
    EXPECT_EQ(hub->GetAbTestValueList().GetTestGroupStringValue(TwoTestsWithAGap()[0]), groups[0].substr(11));
    EXPECT_EQ(1, hub->BuildVersion());

    const std::vector<Json> lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("test_group_" + std::to_string(i), lines[i]["userProperty"]);
        EXPECT_EQ(groups[i], lines[i]["value"]);
    }
    EXPECT_EQ("vq_first_open", lines[3]["event"]);
    EXPECT_TRUE(lines[3]["params"]["install_time"].is_number_integer());

    Restart();
    RunFrames(3);
    // The analytics file spans both runs, so a count of one means that the second run added no
    // event. Equal groups show that nothing was drawn again.
    EXPECT_EQ(1u, Events("vq_first_open").size());
    EXPECT_EQ(groups, Stored()["testGroupValues"].get<std::vector<std::string>>());
}

TEST_F(SystemServiceTest, AnUnreadableRecordIsKeptAsideBeforeAFreshOneReplacesIt)
{
    // The place for unreadable records is already taken, so the new text "{" has to go under the
    // same key with ".2" appended, and the older copy must survive.
    Prefs().SetString(SystemService::kUnreadableSaveDataKey, "older");
    Store("{");
    engine::test::LogCapture log;
    Start();
    RunFrames(2);
    engine::Preferences::Reopen(); // what reached the file
    EXPECT_EQ("older", Prefs().GetString(SystemService::kUnreadableSaveDataKey));
    EXPECT_EQ("{", Prefs().GetString(std::string(SystemService::kUnreadableSaveDataKey) + ".2"));
    EXPECT_TRUE(Stored()["testGroupAssigned"].get<bool>());
    EXPECT_EQ(1u, Events("vq_first_open").size());
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(SystemServiceTest, StoredValuesOfZeroOrMissingReadAsTheDefaults)
{
    struct Case {
        const char* stored;
        std::int32_t msaa;
        float dpi;
        bool vibration;
    };
    // A number stored as 0 counts as unset: msaa 0 reads as 1 and urpDpi 0 as 250, just as when
    // the keys are missing. The flag differs, because a stored false is kept and only a missing
    // key reads as true.
    for (const Case& c : {Case{"{}", 1, 250.0f, true}, Case{R"({"msaa":0,"urpDpi":0})", 1, 250.0f, true},
                          Case{R"({"msaa":2,"urpDpi":300,"vibrationEnabled":false})", 2, 300.0f, false}}) {
        SCOPED_TRACE(c.stored);
        Store(c.stored);
        SystemService* hub = Start(&OnAScreenOfNoSize);
        EXPECT_EQ(c.msaa, hub->MsaaSamples());
        EXPECT_EQ(c.dpi, hub->ScreenDpi());
        EXPECT_EQ(c.vibration, hub->VibrationEnabled());
        Stop();
    }
}

TEST_F(SystemServiceTest, TheTargetFrameRateIsTheRoundedRefreshRate)
{
    struct Case {
        engine::RefreshRate rate;
        int expected;
    };
    // 60000/1001 is about 59.94, which rounds to 60; cutting off the fraction would give 59.
    for (const Case& c : {Case{{60, 1}, 60}, Case{{60000, 1001}, 60}, Case{{90, 1}, 90}, Case{{120, 1}, 120}}) {
        engine::DeviceInfo::Current().SetScreenRefreshRate(c.rate);
        Start();
        EXPECT_EQ(c.expected, engine::Time::TargetFrameRate());
        Stop();
    }
}

TEST_F(SystemServiceTest, TheUserRecordIsNestedAsTextAndReadBackOnTheNextRun)
{
    SystemService* hub = Start();
    // The amount does not fit in 32 bits, so narrowing it anywhere between saving and loading
    // would change it.
    const PlayerRecord record{3, 1234567890123, "Red"};
    EXPECT_TRUE(hub->SaveUserData(record));
    EXPECT_TRUE(hub->HasUserData());
    // The user record is a JSON text inside a string field of the outer record, hence the second
    // parse.
    const Json nested = Json::parse(Stored()["userData"].get<std::string>());
    EXPECT_EQ(1234567890123, nested["money"].get<std::int64_t>());

    hub = Restart();
    EXPECT_EQ(record, hub->LoadUserData<PlayerRecord>());
}

TEST_F(SystemServiceTest, UnreadableOrEmptyUserDataGivesAFreshRecord)
{
    struct Case {
        const char* userData;
        bool hasUserData;
        bool logged;
    };
    // Empty text means no user data. "{}" counts as data and quietly leaves every field at its
    // default, while "{" also counts as data but cannot be parsed, so it logs an error before the
    // defaults are returned.
    for (const Case& c : {Case{"", false, false}, Case{"{}", true, false}, Case{"{", true, true}}) {
        SCOPED_TRACE(c.userData);
        Store(Json{{"testGroupAssigned", true}, {"userData", c.userData}}.dump());
        SystemService* hub = Start();
        // Capturing starts after the hub does, so only errors from the two calls below are
        // counted.
        engine::test::LogCapture log;
        EXPECT_EQ(c.hasUserData, hub->HasUserData());
        EXPECT_EQ(PlayerRecord(), hub->LoadUserData<PlayerRecord>());
        EXPECT_EQ(c.logged, !log.errors.empty());
        Stop();
    }
}

TEST_F(SystemServiceTest, AfterAResetNothingIsStoredButSavingTheUserRecordStillSucceeds)
{
    SystemService* hub = Start();
    ASSERT_TRUE(hub->SaveUserData(PlayerRecord{5, 10, "Blue"}));
    engine::test::LogCapture log;
    hub->ResetSaveData();
    EXPECT_FALSE(hub->HasUserData());
    // Saving reports success although nothing is written: the stored userData read below is still
    // empty. A caller cannot use the return value to notice that a reset has taken place.
    EXPECT_TRUE(hub->SaveUserData(PlayerRecord{6, 20, "Green"}));
    const Json stored = Stored();
    EXPECT_EQ("", stored["userData"]);
    EXPECT_TRUE(stored["testGroupAssigned"].get<bool>());
    EXPECT_EQ(0.0, stored["totalPlayTime"].get<double>());
    // One message covers both the reset and the save that follows it; the ignored save adds no
    // second error.
    EXPECT_EQ((std::vector<std::string>{"SaveData has been reseted. REBOOT APPLICATION. Save() is ignored."}),
              log.errors);

    // Added straight to an object and never given ManualStart, this hub has no test entries, so
    // the reset is refused with a message of its own.
    SystemService* unstarted = engine::GameObject::Create("Unstarted")->AddComponent<SystemService>();
    unstarted->ResetSaveData();
    EXPECT_EQ("No AB TestEntries Set. ResetSaveData() is ignored.", log.errors.back());
}

TEST_F(SystemServiceTest, AStoreThatCannotBeWrittenMakesSavingTheUserRecordFail)
{
    SystemService* hub = Start();
    // An ordinary file stands where the data folder's parent should be, so no folder can be
    // created beneath it. The preferences must be reopened to pick up the new path, and errors are
    // captured only after that, so the one expected comes from the save.
    const std::filesystem::path blocked = data_.Path() / "blocked";
    ASSERT_TRUE(engine::Files::WriteAllText(blocked, "a file, not a folder").succeeded);
    engine::DeviceInfo::Current().SetDataPath(blocked / "data");
    engine::Preferences::Reopen();
    engine::test::LogCapture log;
    EXPECT_FALSE(hub->SaveUserData(PlayerRecord{1, 2, "Red"}));
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(SystemServiceTest, AFullScreenAdvertisementStopsThePlayAndLevelClocks)
{
    SystemService* hub = Start();
    ASSERT_TRUE(RunUntil([&] { return hub->InterstitialReady(); }));
    hub->Save();
    const double playTime = Stored()["totalPlayTime"].get<double>();
    const float interstitialTimer = hub->InterstitialTimer();
    const float levelTime = hub->LevelTime();
    // Zero as the first argument removes the wait for an interval of play. The routine runs up to
    // the display inside StartRoutine, which is why AdPlaying is already true on the next line.
    engine::StartRoutine(*hub, hub->CoTryShowInterstitial(0.0f, std::nullopt));
    ASSERT_TRUE(hub->AdPlaying());
    // Five frames are 0.5 s of a 2 s display, so the advertisement is still up. The clocks are
    // compared for exact equality, since even one counted frame would move them by 0.1 s.
    RunFrames(5);
    ASSERT_TRUE(hub->AdPlaying());
    hub->Save();
    EXPECT_EQ(playTime, Stored()["totalPlayTime"].get<double>());
    EXPECT_EQ(interstitialTimer, hub->InterstitialTimer());
    EXPECT_EQ(levelTime, hub->LevelTime());

    ASSERT_TRUE(RunUntil([&] { return !hub->AdPlaying(); }));
    EXPECT_TRUE(hub->LastInterstitialShown);
    // The timer starts again from zero after an interstitial; 0.2 s allows for no more than about
    // one frame since then.
    EXPECT_LT(hub->InterstitialTimer(), 0.2f);
}

TEST_F(SystemServiceTest, AnInterstitialWaitsForItsIntervalOfPlay)
{
    SystemService* hub = Start();
    RunFrames(599);
    ASSERT_NEAR(59.9f, hub->InterstitialTimer(), 0.001f);
    // The second argument is added to the timer: 59.9 + 0.2 reaches the 60 s interval, whereas
    // 59.9 + 0 does not.
    EXPECT_TRUE(hub->WillShowInterstitial(60.0f, 0.2f));
    EXPECT_FALSE(hub->WillShowInterstitial(60.0f, 0.0f));
    bool ended = false;
    engine::StartRoutine(*hub, [](SystemService& service, bool& done) -> engine::Routine {
        co_await service.CoTryShowInterstitial(60.0f, std::nullopt);
        done = true;
    }(*hub, ended));
    // No frame runs in between, so a refused interstitial must end its routine immediately instead
    // of waiting for the interval to pass.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(hub->LastInterstitialShown);
    EXPECT_FALSE(hub->AdPlaying());
}

TEST_F(SystemServiceTest, TheReviewTakesTheFirstInterstitialsPlaceOnceAfterTwentyMinutesOfPlay)
{
    // 1200 s is exactly 20 minutes, so the hub is at the review threshold from its start.
    Store(R"({"totalPlayTime":1200.0,"testGroupAssigned":true})");
    SystemService* hub = Start();
    ASSERT_TRUE(RunUntil([&] { return hub->InterstitialReady(); }));
    const float timer = hub->InterstitialTimer();
    ASSERT_TRUE(RunToEnd(*hub, hub->CoTryShowInterstitial(0.0f, std::nullopt)));
    EXPECT_FALSE(hub->LastInterstitialShown);
    // The review uses up this opportunity but does not reset the timer, which has kept running.
    // The next call can therefore show an interstitial, and the stored reviewRequested flag keeps
    // the review from coming back.
    EXPECT_GT(hub->InterstitialTimer(), timer);
    EXPECT_TRUE(Stored()["reviewRequested"].get<bool>());
    EXPECT_EQ(1u, Events("vq_store_review").size());

    ASSERT_TRUE(RunToEnd(*hub, hub->CoTryShowInterstitial(0.0f, std::nullopt)));
    EXPECT_TRUE(hub->LastInterstitialShown);
    EXPECT_EQ(1u, Events("vq_store_review").size());
}

TEST_F(SystemServiceTest, ARewardedAdvertisementHoldsTheInterstitialTimerWithoutResettingIt)
{
    SystemService* hub = Start();
    hub->LoadRewarded(false);
    ASSERT_TRUE(RunUntil([&] { return hub->RewardedReady(); }));
    hub->LoadRewarded(true); // a loaded advertisement is left alone
    EXPECT_TRUE(hub->RewardedReady());
    const float timer = hub->InterstitialTimer();
    ASSERT_TRUE(RunToEnd(*hub, hub->CoShowRewarded()));
    EXPECT_TRUE(hub->LastRewardedReceived());
    // The tolerance covers the odd frame around the display but not its 2 s, so the timer must
    // have stood still while the advertisement played.
    EXPECT_NEAR(timer, hub->InterstitialTimer(), 0.25f);
    EXPECT_GT(hub->InterstitialTimer(), 0.0f);
}

TEST_F(SystemServiceTest, AnExceptionLogBecomesOneEventWithAtMostEightTraceParts)
{
    Start();
    std::string trace;
    for (int line = 1; line <= 20; ++line) {
        trace += "at frame" + std::to_string(line) + "\n";
    }
    engine::test::LogCapture log;
    engine::Log::MessageReceived().Raise("boom", trace, engine::LogType::Exception);
    // The same trace goes out as a warning and as an error, and neither may produce an event; only
    // the exception type does.
    engine::Log::MessageReceived().Raise("careful", trace, engine::LogType::Warning);
    engine::Log::MessageReceived().Raise("bad", trace, engine::LogType::Error);
    RunFrames(2);
    const std::vector<Json> events = Events("vq_exception");
    ASSERT_EQ(1u, events.size());
    const Json& params = events[0]["params"];
    // The message and eight trace parts make nine parameters. Parts 1 to 7 hold one line each, and
    // the eighth takes all the rest, from frame 8 on, so a trace of 20 lines still fits the limit.
    EXPECT_EQ(9u, params.size());
    EXPECT_EQ("boom", params["message"]);
    EXPECT_EQ("at frame1", params["trace1"]);
    EXPECT_EQ("at frame7", params["trace7"]);
    EXPECT_EQ(0u, params["trace8"].get<std::string>().rfind("at frame8\nat frame9\n", 0));
    ASSERT_FALSE(log.errors.empty());
    EXPECT_EQ(0u, log.errors[0].find("[Analytics] exception: boom\n\ttrace1: at frame1\n"));
}

TEST_F(SystemServiceTest, TheAttributionIsReportedOnceWithItsTwelveFieldsInOrder)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return !Events("vq_attribution").empty(); }, 50));
    // The extra frames give a repeated report time to appear before the events are counted.
    RunFrames(5);
    const std::vector<Json> events = Events("vq_attribution");
    ASSERT_EQ(1u, events.size());
    std::vector<std::string> names;
    for (const auto& [name, value] : events[0]["params"].items()) {
        names.push_back(name);
    }
    EXPECT_EQ((std::vector<std::string>{"attr_ad_id", "attr_network", "attr_ad_group", "attr_campaign",
                                        "attr_creative", "attr_click_label", "attr_tracker_name",
                                        "attr_tracker_token", "attr_cost_type", "attr_cost_amount",
                                        "attr_cost_currency", "attr_fb_install_referrer"}),
              names);
    EXPECT_EQ(0.0, events[0]["params"]["attr_cost_amount"].get<double>());
    EXPECT_EQ("", events[0]["params"]["attr_ad_id"]);
}

TEST_F(SystemServiceTest, TheOverlayCanvasIsOnExactlyWhileTheLevelButtonsShow)
{
    SystemService* hub = Start();
    RunFrame();
    EXPECT_FALSE(hub->canvas->Enabled());
    hub->levelButtonsRoot->SetActive(true);
    RunFrame();
    EXPECT_TRUE(hub->canvas->Enabled());
    // Switching off is checked as well, since a canvas that only ever turned on would pass the
    // first half.
    hub->levelButtonsRoot->SetActive(false);
    RunFrame();
    EXPECT_FALSE(hub->canvas->Enabled());
}

TEST_F(SystemServiceTest, PulsesCloserThanAnEighthOfASecondAreDroppedAndTheSettingIsStoredAtOnce)
{
    SystemService* hub = Start();
    RunFrame();
    hub->VibrateWeak();
    RunFrame(); // 0.1 s later
    hub->VibrateStrong();
    RunFrame(); // 0.2 s after the weak one
    // The strong pulse at 0.1 s falls within 0.125 s of the weak one and is dropped, while this
    // one at 0.2 s passes. It comes only 0.1 s after the dropped pulse, so a dropped pulse must
    // not restart the wait. The total of 16 + 125 ms shows which two were played.
    hub->VibrateStrong();
    EXPECT_EQ(2, vibration_->Counter().Calls("VibrateFor"));
    EXPECT_EQ(16 + 125, vibration_->TotalMilliseconds());

    hub->SetEnableVibration(false);
    EXPECT_FALSE(Stored()["vibrationEnabled"].get<bool>());
    // 0.3 s is longer than the minimum gap, so the silence below is due to the setting and not to
    // the spacing of pulses.
    RunFrames(3);
    hub->VibrateWeak();
    hub->VibrateStrong();
    EXPECT_EQ(2, vibration_->Counter().Calls("VibrateFor"));
}

namespace {

class SystemServiceLevelTest : public SystemServiceTest {
protected:
    // At this step 600 frames make 10 s, with an average frame of 16.67 ms.
    double FrameTime() const override { return 1.0 / 60.0; }
};

} // namespace

TEST_F(SystemServiceLevelTest, LevelResultsReportSecondsPerFrameWhileTheLogShowsMilliseconds)
{
    SystemService* hub = Start();
    hub->OnLevelStart(true, false);
    RunFrames(600);
    std::vector<std::string> messages;
    // Subscribed only after the level has been played, so the list holds just the two result
    // lines. The handler refers to a local vector and has to be unsubscribed before that goes out
    // of scope.
    const auto token = engine::Log::MessageReceived().Subscribe(
        [&](const std::string& text, const std::string&, engine::LogType) { messages.push_back(text); });
    hub->OnLevelEnd(true);
    // Passing false still logs the result but sends no event, as the empty "vq_level_fail" list
    // below confirms.
    hub->OnLevelFail(false);
    engine::Log::MessageReceived().Unsubscribe(token);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(0u, messages[0].find("LevelEnd: t=10.000 avgFrameTime=16.67")) << messages[0];
    EXPECT_EQ(0u, messages[1].find("LevelFail: t=10.000 avgFrameTime=16.67")) << messages[1];

    EXPECT_EQ(1u, Events("level_start").size());
    EXPECT_TRUE(Events("vq_level_fail").empty());
    const std::vector<Json> ends = Events("level_end");
    ASSERT_EQ(1u, ends.size());
    const Json& params = ends[0]["params"];
    EXPECT_NEAR(10.0, params["level_time"].get<double>(), 1e-3);
    // The event carries about 0.016667 s where the log line shows 16.67 ms for the same average.
    EXPECT_NEAR(1.0 / 60.0, params["avg_frame_time"].get<double>(), 1e-6);
    EXPECT_GT(params["total_play_time"].get<double>(), 9.9);
}

TEST_F(SystemServiceTest, TheInstallStampIsTheEarliestKnownFolderTimeInWholeSeconds)
{
    using engine::AppFolder;
    using Time = std::optional<engine::DeviceInfo::TimePoint>;
    const auto at = [](std::int64_t seconds) -> Time {
        // Every folder time gets an extra 700 ms, which must vanish from the result: 100 s becomes
        // 100'000'000 microseconds, not 100'700'000.
        return engine::DeviceInfo::TimePoint(std::chrono::seconds(seconds)) + std::chrono::milliseconds(700);
    };
    struct Case {
        Time dataParent, streamingParent, data, streaming;
        std::int64_t expected;
    };
    // With no folder time known the result is INT64_MAX. Otherwise the smallest of the known times
    // wins whichever folder it belongs to: 300, 100 and 200 give 100.
    for (const Case& c : {Case{std::nullopt, std::nullopt, std::nullopt, std::nullopt, INT64_MAX},
                          Case{std::nullopt, at(200), at(100), std::nullopt, 100'000'000},
                          Case{at(300), std::nullopt, at(100), at(200), 100'000'000},
                          Case{at(1767225600), at(1767225601), std::nullopt, std::nullopt, 1767225600'000'000}}) {
        engine::DeviceInfo& device = engine::DeviceInfo::Current();
        // All four times are set in each case, empty ones included, so nothing is carried over
        // from the case before.
        device.SetCreationTime(AppFolder::DataPathParent, c.dataParent);
        device.SetCreationTime(AppFolder::StreamingAssetsPathParent, c.streamingParent);
        device.SetCreationTime(AppFolder::DataPath, c.data);
        device.SetCreationTime(AppFolder::StreamingAssetsPath, c.streaming);
        EXPECT_EQ(c.expected, SystemService::GetInstallTimestamp());
    }
}

TEST_F(SystemServiceTest, TheGamesCatalogueReadsTheGroupsDrawnAtStartAndItsLevelButtonsReachTheGame)
{
    GameCatalogue catalogue;
    SystemService* hub = Start(catalogue.CreateEntries());
    int next = 0;
    int previous = 0;
    hub->OnNextLevelButton = [&] { ++next; };
    hub->OnPrevLevelButton = [&] { ++previous; };
    // Called after Start, because the groups are drawn there; putting prefix, underscore and value
    // together again must give the stored texts.
    catalogue.FetchAssigned(hub->GetAbTestValueList());
    const auto groups = Stored()["testGroupValues"].get<std::vector<std::string>>();
    EXPECT_EQ((std::vector<std::string>{"LevelTable_" + catalogue.levelTable,
                                        "InterstitialInterval_" + catalogue.interval}),
              groups);

    // The reader shares the record's list: a later draw shows through it.
    const AbTestValueList reader = hub->GetAbTestValueList();
    // Index 3 lies past the two catalogue entries, so the list has to grow, and a single candidate
    // makes the outcome certain.
    hub->InitializeAbTest(AbTestEntry(3, "Late", {"only"}));
    EXPECT_EQ("Late_only", reader.GetTestGroupRawValue(3));

    // Two clicks against one, so that swapped handlers would show in the counts.
    hub->nextLevelButton->onClick.Raise();
    hub->nextLevelButton->onClick.Raise();
    hub->prevLevelButton->onClick.Raise();
    EXPECT_EQ(2, next);
    EXPECT_EQ(1, previous);
}

TEST_F(SystemServiceTest, ADeletedRecordMakesTheNextRunAFirstRunAgain)
{
    SystemService* hub = Start();
    RunFrames(3);
    hub->DeleteSaveData();
    engine::Preferences::Reopen();
    EXPECT_FALSE(Prefs().HasKey(kKey));
    Restart();
    RunFrames(3);
    // The analytics file is not touched by the deletion, so it holds one first-open event from
    // each run.
    EXPECT_EQ(2u, Events("vq_first_open").size());
}

TEST_F(SystemServiceTest, StartAppliesTheStoredQualityThroughTheTemplatesPresetsAndTheLevelsShadowDistance)
{
    const struct {
        const char* stored;
        engine::PixelSize screen;
        float screenDpi;
        engine::PixelSize renderSize;
        int shadowMap;
        int msaa;
        int cascades;
        float shadowDistance;
        float storedDpi;
    } cases[] = {
        // A first run asks for more than the screen has and keeps what it reached.
        {"", {720, 1280}, 96.0f, {720, 1280}, 4096, 1, 1, 64.0f, 96.0f},
        {R"({"urpDpi":250,"msaa":2,"shadowCascadeEnabled":true,"testGroupAssigned":true})", {1080, 2340}, 450.0f,
         {600, 1304}, 2048, 2, 2, 256.0f, 250.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(c.stored);
        // The screen has to be set before ManualStart, which works out the render size from it. In
        // the second case 250 of 450 dpi scales 1080 to 600, and 2340 to 1300, which comes out as
        // 1304.
        SystemService* hub = Start([&](SystemService&) {
            engine::DeviceInfo::Current().SetScreenSize(c.screen.width, c.screen.height);
            engine::DeviceInfo::Current().SetDpi(c.screenDpi);
        });
        EXPECT_EQ(c.renderSize, engine::Screen::RequestedResolution());
        const std::shared_ptr<engine::RenderPipelineAsset> active = engine::QualitySettings::renderPipeline();
        ASSERT_NE(nullptr, active);
        EXPECT_EQ(c.shadowMap, active->mainLightShadowmapResolution);
        EXPECT_EQ(c.msaa, active->msaaSampleCount);
        EXPECT_EQ(c.cascades, active->shadowCascadeCount);
        EXPECT_EQ(c.shadowDistance, active->shadowDistance);
        EXPECT_NEAR(c.storedDpi, Stored()["urpDpi"].get<float>(), 1e-3);
        EXPECT_NEAR(c.storedDpi, hub->ScreenDpi(), 1e-3);

        // The override reaches the active pipeline at once, and clearing it must bring back the
        // distance of the current level, not a fixed default: 64 in the first case, 256 in the
        // second.
        hub->SetShadowDistanceOverride(30.0f);
        EXPECT_EQ(30.0f, engine::QualitySettings::renderPipeline()->shadowDistance);
        hub->ClearShadowDistanceOverride();
        EXPECT_EQ(c.shadowDistance, engine::QualitySettings::renderPipeline()->shadowDistance);
        Stop();
    }
}

TEST_F(SystemServiceTest, TheSoundManagerIsSteppedEveryFrameAlsoWhileAnAdvertisementPlays)
{
    SystemService* hub = Start();
    Vornik::SoundManager* sound = hub->SoundManager();
    ASSERT_NE(nullptr, sound);
    sound->Preload("Click");
    // Both conditions are awaited together, so the delay measured below includes no loading time.
    ASSERT_TRUE(RunUntil([&] { return !sound->IsClipLoading("Click") && hub->InterstitialReady(); }));
    engine::StartRoutine(*hub, hub->CoTryShowInterstitial(0.0f, std::nullopt));
    ASSERT_TRUE(hub->AdPlaying());

    // Three frames of 0.1 s run out a delay of 0.25 s; the next one plays.
    const int channel = sound->PlaySe("Click", 0.0f, true, true, 1.0f, 0.25f);
    ASSERT_NE(Vornik::SoundManager::kNoChannel, channel);
    const auto& played = *sound->SeChannels()[static_cast<std::size_t>(channel)];
    RunFrames(3);
    EXPECT_FALSE(played.Playing);
    RunFrame();
    EXPECT_TRUE(played.Playing);
    // Only four frames, 0.4 s of the 2 s display, have passed, so the sound did start while the
    // advertisement was playing.
    EXPECT_TRUE(hub->AdPlaying());
}
