/*
 * Ties the game to its ads, analytics, attribution, sound, resolution tuning and saved settings.
 * ManualStart creates the analytics, loads or creates the record, applies the resolution and draws
 * the test groups, and then CoStart finishes the parts that wait for the ad service. Update
 * advances the timers that the level events, the re-tuning and the interstitial logic read. The
 * shared state is the record in saveData, which Save writes as one JSON text, and the level and
 * interstitial timers. Methods that use the record or the analytics without a check need
 * ManualStart to have run.
 */
#include "game/hypercasual/SystemService.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/hypercasual/AdKeys.h"
#include "game/hypercasual/AdService.h"
#include "game/hypercasual/Analytics.h"
#include "game/hypercasual/AnalyticsSdkWrapper.h"
#include "game/hypercasual/AttributionWrapper.h"
#include "game/hypercasual/CpiTestKit.h"
#include "game/hypercasual/DebugMenuBase.h"
#include "game/hypercasual/FpsView.h"
#include "game/hypercasual/HiddenCommand.h"
#include "game/hypercasual/NoConnectionWindow.h"
#include "game/hypercasual/ResolutionSettings.h"
#include "game/hypercasual/SoundManager.h"
#include "game/hypercasual/StoreReview.h"
#include "game/hypercasual/Vibrator.h"

namespace Vornik::HyperCasual {

namespace {

using Param = Analytics::Param;

engine::PreferenceStore& Prefs() { return engine::Preferences::Shared(); }

// Bounds the parameters of one exception event: the names run from trace1 to trace8.
constexpr std::size_t kMaxTraceParts = 8;

// Pads every part with zeros, so 5 January 2024, 7:08:09 becomes 2024-01-05T07:08:09Z. That is 20
// characters, well inside the buffer.
std::string UtcText(int year, unsigned month, unsigned day, long hour, long minute, long second)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", year, month, day, hour, minute, second);
    return text;
}

std::string UtcText(const engine::DateTime& time)
{
    return UtcText(time.Year(), static_cast<unsigned>(time.Month()), static_cast<unsigned>(time.Day()), time.Hour(),
                   time.Minute(), time.Second());
}

std::string UtcText(engine::DeviceInfo::TimePoint time)
{
    // Flooring rounds towards the past also before 1970, which keeps the time of day from going
    // negative: one second before the epoch gives the previous day and 23:59:59.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(days);
    const std::chrono::hh_mm_ss clock(std::chrono::floor<std::chrono::seconds>(time - days));
    return UtcText(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                   static_cast<unsigned>(date.day()), clock.hours().count(), clock.minutes().count(),
                   static_cast<long>(clock.seconds().count()));
}

// Rounds to a set number of decimals, so Fixed(16.666, 2) gives 16.67. A text longer than the
// buffer is cut, not overrun.
std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Gives the fewest digits that read back as the same double, so 600.0 becomes 600.
std::string Shortest(double value)
{
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end pointer.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The whole text as a decimal 32-bit integer.
std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Requiring the parse to stop at the very end rejects trailing characters: "12" gives 12,
    // while "12\n" and "12a" give nothing. Leading spaces, a plus sign and values outside 32 bits
    // fail as well.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

// At most eight non-empty lines, the eighth holding the rest of the trace as it stands.
std::vector<std::string> SplitTrace(const std::string& trace)
{
    std::vector<std::string> parts;
    std::size_t position = 0;
    while (position < trace.size()) {
        // With seven parts held, the remainder goes in as one piece, inner line breaks included.
        // Only the line breaks in front of it are skipped, and a remainder made of nothing else
        // adds no part.
        if (parts.size() + 1 == kMaxTraceParts) {
            position = trace.find_first_not_of('\n', position);
            if (position != std::string::npos) {
                parts.push_back(trace.substr(position));
            }
            break;
        }
        // find returns the largest size when no line break is left, and min turns that into the
        // end of the text.
        const std::size_t end = std::min(trace.find('\n', position), trace.size());
        // Skips empty lines: "a\n\nb" gives the parts "a" and "b", because the second pass finds
        // end equal to position.
        if (end > position) {
            parts.push_back(trace.substr(position, end - position));
        }
        position = end + 1;
    }
    return parts;
}

// The folder's creation time in microseconds since 1970, or 0.
std::int64_t DirectoryCreateTimestamp(engine::AppFolder folder)
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const std::string path = device.FolderPath(folder).string();
    try {
        const std::optional<engine::DeviceInfo::TimePoint> created = device.CreationTime(folder);
        if (!created) {
            engine::Log::Message("GetDirectoryCreateTimestamp : " + path);
            return 0;
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(created->time_since_epoch()).count();
        // Fractions of a second are already dropped here, so stamps are whole seconds in
        // microsecond units: 1700000000 s becomes 1700000000000000. The cast comes first so that
        // the product is computed in 64 bits.
        const std::int64_t stamp = static_cast<std::int64_t>(seconds) * 1'000'000;
        engine::Log::Message("GetDirectoryCreateTimestamp : " + path + "\t" + UtcText(*created) + " -> " +
                             std::to_string(stamp));
        return stamp;
    } catch (const std::exception& exception) {
        engine::Log::Message("GetDirectoryCreateTimestamp : " + path);
        engine::Log::Exception(exception);
        // A failed lookup gives the same 0 as a missing creation time, so the caller has one value
        // to skip.
        return 0;
    }
}

} // namespace

// Verify runs in the constructor so that a new record obeys the same rules as a loaded one.
SystemService::SaveData::SaveData(float urpDpi, bool shadowCascadeEnabled) : shadowCascadeEnabled(shadowCascadeEnabled)
{
    Verify(urpDpi);
}

// Treats zero as "not set" and fills it in; other stored values stay as they are. Given a default
// of 200, a stored 0 becomes 200 and a stored 150 stays 150. If the default itself is 0, the field
// remains 0.
void SystemService::SaveData::Verify(float urpDpi)
{
    if (msaa == 0) {
        msaa = 1;
    }
    if (this->urpDpi == 0.0f) {
        // The parameter hides the field of the same name, so the field needs this-> here.
        this->urpDpi = urpDpi;
    }
}

// The names given here identify the values to the visitor. Records already on a device carry the
// names in use when they were written, so a renamed field no longer matches them.
void SystemService::SaveData::Fields(engine::FieldVisitor& v)
{
    v.Field("totalPlayTime", totalPlayTime);
    v.Field("vibrationEnabled", vibrationEnabled);
    v.Field("soundEnabled", soundEnabled);
    v.Field("testGroupAssigned", testGroupAssigned);
    v.Field("reviewRequested", reviewRequested);
    v.Field("testGroupValues", testGroupValues);
    v.Field("urpDpi", urpDpi);
    v.Field("msaa", msaa);
    v.Field("shadowCascadeEnabled", shadowCascadeEnabled);
    v.Field("firstOpenTime", firstOpenTime);
    v.Field("userData", userData);
    v.Field("prevFps", prevFps);
    v.Field("prevUrpDpi", prevUrpDpi);
    v.Field("prevMsaa", prevMsaa);
    v.Field("prevShadowCascadeEnabled", prevShadowCascadeEnabled);
    v.Field("dFpsPerReso", dFpsPerReso);
}

SystemService::SystemService() = default;
// Defaulted here, where Analytics is a complete type, because destroying the unique_ptr in
// analytics needs its full definition.
SystemService::~SystemService() = default;

void SystemService::Fields(engine::FieldVisitor& v)
{
    v.Field("reviewRequestTimeInSeconds", reviewRequestTimeInSeconds);
    v.Field("resolutionSettings", resolutionSettings);
    v.Field("hiddenCommand", hiddenCommand);
    v.Field("soundManager", soundManager);
    v.Field("canvasTransform", canvasTransform);
    v.Field("adService", adService);
    v.Field("canvas", canvas);
    v.Field("levelButtonsRoot", levelButtonsRoot);
    v.Field("prevLevelButton", prevLevelButton);
    v.Field("nextLevelButton", nextLevelButton);
    v.Field("debugMenuPrefab", debugMenuPrefab);
}

// The order matters: the analytics must exist before CreateSaveData sends its event, and the
// record must exist before the resolution and the test groups use it.
void SystemService::ManualStart(CpiTestKit& cpiTestKit, std::vector<std::optional<AbTestEntry>> abTestEntries,
                                std::function<void()> onTestGroupAssign)
{
    // Kept beyond this call because ResetSaveData draws the groups again from the same entries.
    lastSetAbTestEntries = std::move(abTestEntries);
    attributionWrapper = cpiTestKit.GetAttributionWrapper();
    analytics = std::make_unique<Analytics>(attributionWrapper);

    const engine::RefreshRate rate = engine::DeviceInfo::Current().ScreenRefreshRate();
    // Adding 0.5 before the cast rounds to the nearest whole rate: 60000/1001 is about 59.94,
    // which becomes 60.44 and then 60. A plain cast would give 59.
    const int frameRate = static_cast<int>(static_cast<double>(rate.numerator) / rate.denominator + 0.5);
    engine::Time::SetTargetFrameRate(frameRate);
    engine::Log::Message("SystemService.ManualStart: refreshRate=" + std::to_string(frameRate));

    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // Read before ApplyStoredResolution, since the bound settings get these members through their
    // context callback.
    physicalWidth = device.ScreenWidth();
    physicalHeight = device.ScreenHeight();
    physicalDpi = device.Dpi();
    BindResolutionSettings();

    if (Vornik::HiddenCommand* command = hiddenCommand.Get()) {
        command->onMatch = [this] { ShowDebugMenu(); };
    }
    LoadSaveData();
    // LoadSaveData leaves saveData null both when nothing is stored and when the text cannot be
    // read, so both cases get a fresh record.
    if (!saveData) {
        CreateSaveData();
    }
    ApplyStoredResolution();
    // The flag is part of the record, so a player keeps the drawn groups on later starts and the
    // callback runs only in a start that draws them.
    if (!saveData->testGroupAssigned) {
        InitializeAbTests(*lastSetAbTestEntries);
        if (onTestGroupAssign) {
            onTestGroupAssign();
        }
    }
    engine::Log::MessageReceived().Subscribe(this, &SystemService::OnLogMessageReceived);
    engine::Application::LowMemory().Subscribe(this, &SystemService::OnLowMemory);
    if (engine::Button* button = prevLevelButton.Get()) {
        // The handler looks up OnPrevLevelButton at each click, so the game may set or replace it
        // after this start.
        button->onClick.Subscribe(this, [this] {
            if (OnPrevLevelButton) {
                OnPrevLevelButton();
            }
        });
    }
    if (engine::Button* button = nextLevelButton.Get()) {
        button->onClick.Subscribe(this, [this] {
            if (OnNextLevelButton) {
                OnNextLevelButton();
            }
        });
    }
    if (engine::GameObject* root = levelButtonsRoot.Get()) {
        // The level buttons stay hidden until SetEnableLevelMoveDebug turns them on.
        root->SetActive(false);
    }
    if (Vornik::SoundManager* sound = soundManager.Get()) {
        sound->ManualStart();
    }
    // Comes last because CoStart uses the record and the analytics prepared above.
    engine::StartRoutine(*this, CoStart());
}

// An empty text is a first run; an unreadable one is kept aside before the fresh record's
// first save replaces it, since it holds the player's progress.
void SystemService::LoadSaveData()
{
    const std::string text = Prefs().GetString(kSaveDataKey, "");
    engine::Log::Message("SaveData: " + text);
    if (text.empty()) {
        return;
    }
    try {
        // Reading goes into a local record that is handed over only on success, so a read that
        // throws halfway leaves no partly filled saveData behind.
        auto record = std::make_shared<SaveData>();
        engine::RecordJson::Read(text, *record, kSaveDataKey);
        // Fills values that the stored text holds as zero before the resolution code sees them.
        record->Verify(DefaultUrpDpi());
        saveData = std::move(record);
    } catch (const std::exception& exception) {
        // The copy is taken before the exception is logged. During ManualStart the log handler is
        // not yet subscribed, so this exception sends no analytics event.
        KeepUnreadableSaveData(text);
        engine::Log::Exception(exception);
    }
}

void SystemService::KeepUnreadableSaveData(const std::string& text) const
{
    std::string key = kUnreadableSaveDataKey;
    // Searches for a free key so that an earlier copy is not overwritten: first the plain key,
    // then the key with ".2", ".3" and so on.
    for (int copy = 2; Prefs().HasKey(key); ++copy) {
        key = std::string(kUnreadableSaveDataKey) + "." + std::to_string(copy);
    }
    Prefs().SetString(key, text);
    if (!Prefs().Save()) {
        engine::Log::Error("SystemService: the unreadable settings record could not be kept under " + key);
    }
}

// Also runs after an unreadable record, so the first-open event can be sent again on a device that
// has played before. The record is not saved here; InitializeAbTests writes it once the groups are
// drawn.
void SystemService::CreateSaveData()
{
    saveData = std::make_shared<SaveData>(DefaultUrpDpi(), false);
    saveData->firstOpenTime = UtcText(engine::LocalClock::UtcNow());
    analytics->AddEvent("vq_first_open", std::vector<Param>{Param("install_time", GetInstallTimestamp())});
}

// The settings read the screen, the level's wishes and the record through the hub, so they
// always see the current record, also after a reset.
void SystemService::BindResolutionSettings()
{
    ResolutionSettings* settings = resolutionSettings.Get();
    if (!settings) {
        return;
    }
    // The callbacks supply, in this order, the screen and level context, the current record and
    // the way to save. They capture this, so they must not be called after the service is gone.
    settings->Bind({[this] {
                        return ResolutionSettings::Context{physicalWidth, physicalHeight, physicalDpi,
                                                           shadowDistanceOverride, opaqueTextureEnabled};
                    },
                    [this]() -> std::optional<ResolutionSettings::Record> {
                        // Tells the settings that there are no stored values yet, which is the
                        // case until ManualStart has loaded or created the record.
                        if (!saveData) {
                            return std::nullopt;
                        }
                        return ResolutionSettings::Record{saveData->urpDpi,     saveData->msaa,
                                                          saveData->shadowCascadeEnabled,
                                                          saveData->prevFps,    saveData->prevUrpDpi,
                                                          saveData->prevMsaa,   saveData->prevShadowCascadeEnabled,
                                                          saveData->dFpsPerReso};
                    },
                    [this] { Save(); }});
}

void SystemService::ApplyStoredResolution()
{
    ResolutionSettings* settings = resolutionSettings.Get();
    if (!settings) {
        return;
    }
    // ApplyResolution returns the dpi to keep, which may differ from the stored one. Writing it
    // back keeps ScreenDpi in step with it, and an unchanged value costs no save.
    const float dpi = settings->ApplyResolution(saveData->urpDpi, saveData->msaa, saveData->shadowCascadeEnabled);
    if (dpi != saveData->urpDpi) {
        saveData->urpDpi = dpi;
        Save();
    }
}

// 0 before the level's first frame, which no re-tune takes as a measurement.
double SystemService::MillisecondsPerFrame() const
{
    // levelTime is in seconds: 3 s over 180 frames gives 3000 / 180, about 16.67 ms.
    return levelFrames == 0 ? 0.0 : levelTime * 1000.0 / levelFrames;
}

// Without resolution settings the default is 0, which Verify takes over as it stands.
float SystemService::DefaultUrpDpi() const
{
    const ResolutionSettings* settings = resolutionSettings.Get();
    return settings ? settings->defaultUrpDpi : 0.0f;
}

// The ad service starts first because the steps after it depend on it: the attribution wrapper is
// told that the ads are initialized, and the analytics wrapper needs the region the ad service
// reports.
engine::Routine SystemService::CoStart()
{
    std::shared_ptr<AdKeys> adKeys = AdKeys::Instantiate();
    if (AdService* ads = adService.Get()) {
        co_await ads->CoStart(attributionWrapper, analytics.get(), adKeys);
    }
    if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
        wrapper->OnAdSdkInitialized();
    }
    // Looked up again after the await, since the service may have changed while this routine was
    // suspended.
    const AdService* ads = adService.Get();
    analyticsSdkWrapper = std::make_shared<AnalyticsSdkWrapper>(ads != nullptr && ads->IsInChina());
    // Set before SendUserProperties, so that the properties are sent with the wrapper in place.
    analytics->SetAnalyticsSdkWrapper(analyticsSdkWrapper);
    SendUserProperties();
    ReadBuildVersion();
}

// Sends each group under its slot number, so the value in slot 2 becomes test_group_2. Padded
// slots go out with an empty value, which keeps the numbers aligned with the entries' indexes.
void SystemService::SendUserProperties()
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < saveData->testGroupValues.size(); ++i) {
        pairs.emplace_back("test_group_" + std::to_string(i), saveData->testGroupValues[i]);
    }
    analytics->SetUserProperty(Analytics::UserProperty{std::move(pairs)});
}

void SystemService::ReadBuildVersion()
{
    // Without the asset buildVersion keeps its value; with a text that is not a plain integer it
    // becomes 0.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(kBuildVersionPath)) {
        buildVersion = ParseInt32(text->Text()).value_or(0);
    }
}

// Takes the earliest creation time among four app folders, since a single folder may lack one or
// be younger than the installation.
std::int64_t SystemService::GetInstallTimestamp()
{
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    std::int64_t earliest = kNone;
    for (const engine::AppFolder folder :
         {engine::AppFolder::DataPathParent, engine::AppFolder::StreamingAssetsPathParent,
          engine::AppFolder::DataPath, engine::AppFolder::StreamingAssetsPath}) {
        const std::int64_t stamp = DirectoryCreateTimestamp(folder);
        // 0 means that no time was found. Letting it through would make it the minimum and hide
        // the real stamps.
        if (stamp != 0) {
            earliest = std::min(earliest, stamp);
        }
    }
    return earliest;
}

void SystemService::Update()
{
    // The analytics are created in ManualStart, so this check also keeps frames before the start
    // away from StepTimers, which uses the record unchecked.
    if (!analytics) {
        return;
    }
    // Unscaled time keeps the timers running when the game slows or pauses its own time. The upper
    // limit stops one long stall from counting in full as play time.
    const float dt = std::min(engine::Time::UnscaledDeltaTime(), engine::Time::MaximumFrameStep());
    if (Vornik::SoundManager* sound = soundManager.Get()) {
        sound->ManualUpdate(dt);
    }
    // While an advertisement plays, play time, level time and the interstitial timer all stand
    // still, so watching one does not bring the next one closer.
    if (!AdPlaying()) {
        StepTimers(dt);
    }
    if (AdService* ads = adService.Get()) {
        ads->ManualUpdate();
    }
    analytics->ManualUpdate();
    UpdateCanvas(dt);
    TrySendAttribution();
}

// The re-tune sees the level's average before this frame counts.
void SystemService::StepTimers(float dt)
{
    saveData->totalPlayTime += dt;
    if (ResolutionSettings* settings = resolutionSettings.Get()) {
        const float threshold = settings->resolutionUpdateTimeThreshold;
        // True only in the frame that crosses the threshold: with a threshold of 10, a level time
        // of 9.99 and a step of 0.02, 9.99 < 10 <= 10.01 holds. The next frame starts above 10, so
        // the check fires once per level while the threshold stays the same.
        if (levelTime < threshold && threshold <= levelTime + dt) {
            settings->TryChangeResolution(MillisecondsPerFrame(), true);
        }
    }
    levelTime += dt;
    levelFrames += 1;
    // Unlike the two level counters, this timer runs on across levels; CoTryShowInterstitial
    // clears it after an advertisement was shown.
    interstitialTimer += dt;
}

// The window is updated before the canvas is switched, so a change in its visibility takes effect
// in the same frame.
void SystemService::UpdateCanvas(float dt)
{
    if (NoConnectionWindow* window = noConnectionWindow.Get()) {
        window->ManualUpdate(dt);
    }
    if (engine::Canvas* overlay = canvas.Get()) {
        overlay->SetEnabled(OverlayVisible());
    }
}

// Keeps the canvas enabled only while something on it shows. A new overlay on this canvas must be
// added to the condition, or it stays invisible whenever the others are hidden.
bool SystemService::OverlayVisible() const
{
    const AdService* ads = adService.Get();
    const NoConnectionWindow* window = noConnectionWindow.Get();
    const DebugMenuBase* menu = debugMenu.Get();
    const engine::GameObject* levelButtons = levelButtonsRoot.Get();
    const FpsView* fps = fpsView.Get();
    return (ads != nullptr && ads->AnyVisible()) || (window != nullptr && window->Visible()) ||
           (menu != nullptr && menu->Visible()) || (levelButtons != nullptr && levelButtons->ActiveSelf()) ||
           (fps != nullptr && fps->Visible());
}

// Polled each frame because the attribution arrives at an unknown time after the start. The flag
// lets the event out once per run; it is not among the record's fields, so the next launch sends
// it again.
void SystemService::TrySendAttribution()
{
    const AttributionWrapper* wrapper = attributionWrapper.Get();
    if (attributionSent || wrapper == nullptr || !wrapper->Attribution) {
        return;
    }
    attributionSent = true;
    const AttributionWrapper::AttributionInfo& info = *wrapper->Attribution;
    analytics->AddEvent("vq_attribution", std::vector<Param>{
                                              Param("attr_ad_id", info.AdId),
                                              Param("attr_network", info.Network),
                                              Param("attr_ad_group", info.AdGroup),
                                              Param("attr_campaign", info.Campaign),
                                              Param("attr_creative", info.Creative),
                                              Param("attr_click_label", info.ClickLabel),
                                              Param("attr_tracker_name", info.TrackerName),
                                              Param("attr_tracker_token", info.TrackerToken),
                                              Param("attr_cost_type", info.CostType),
                                              Param("attr_cost_amount", info.CostAmount.value_or(0.0)),
                                              Param("attr_cost_currency", info.CostCurrency),
                                              Param("attr_fb_install_referrer", info.FbInstallReferrer),
                                          });
    engine::Log::Message(info.ToString());
}

// Logs only as an error: an exception log would come back here.
void SystemService::OnLogMessageReceived(const std::string& text, const std::string& stackTrace, engine::LogType type)
{
    // Lets only exceptions through. The error logged below may arrive here as well and ends at
    // this check.
    if (type != engine::LogType::Exception || !analytics) {
        return;
    }
    std::vector<Param> parameters{Param("message", text)};
    std::string report = "[Analytics] exception: " + text + "\n";
    const std::vector<std::string> parts = SplitTrace(stackTrace);
    // Counts from 1 to match the names: a trace of two lines adds trace1 and trace2 after the
    // message.
    for (std::size_t k = 1; k <= parts.size(); ++k) {
        const std::string name = "trace" + std::to_string(k);
        parameters.emplace_back(name, parts[k - 1]);
        report += "\t" + name + ": " + parts[k - 1] + "\n";
    }
    engine::Log::Error(report);
    analytics->AddEvent("vq_exception", std::move(parameters));
}

void SystemService::OnLowMemory()
{
    engine::Resources::UnloadUnusedAssets();
}

// Inside the class the plain name means this method, so the type is written as
// Vornik::SoundManager. The pointer is null when no sound manager is set. HiddenCommand works the
// same way.
Vornik::SoundManager* SystemService::SoundManager() const
{
    return soundManager.Get();
}

Vornik::HiddenCommand* SystemService::HiddenCommand() const
{
    return hiddenCommand.Get();
}

// Without an ad service nothing counts as playing, so Update keeps the timers running.
bool SystemService::AdPlaying() const
{
    const AdService* ads = adService.Get();
    return ads != nullptr && ads->Playing();
}

engine::Rect SystemService::BannerLayout() const
{
    const AdService* ads = adService.Get();
    return ads != nullptr ? ads->BannerLayout() : engine::Rect();
}

void SystemService::CheckAttributionNewAttStatus()
{
    if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
        wrapper->CheckNewAttStatus();
    }
}

// For callers that cannot act on a failure; TrySave logs the failed conversion or write and
// reports it.
void SystemService::Save()
{
    TrySave();
}

bool SystemService::TrySave()
{
    // After a reset the stored text must stay as ResetSaveData wrote it, so later saves from the
    // running game are dropped and reported as done.
    if (onceSaveDataReseted) {
        engine::Log::Error("SaveData has been reseted. REBOOT APPLICATION. Save() is ignored.");
        return true;
    }
    if (!saveData) {
        return false;
    }
    std::string text;
    try {
        // The whole text is built before the preferences are touched, so a failed conversion
        // leaves the previously stored record in place.
        text = engine::RecordJson::Write(*saveData, kSaveDataKey);
    } catch (const std::exception& exception) {
        engine::Log::Exception(exception);
        return false;
    }
    Prefs().SetString(kSaveDataKey, std::move(text));
    if (!Prefs().Save()) {
        engine::Log::Error("SystemService.Save: the settings record could not be written");
        return false;
    }
    return true;
}

bool SystemService::HasUserData() const
{
    return saveData && !saveData->userData.empty();
}

// Replaces the record, draws new test groups and stores the result, then blocks saving until the
// restart. It needs the entries from ManualStart and does nothing but log without them.
void SystemService::ResetSaveData()
{
    if (!lastSetAbTestEntries) {
        engine::Log::Error("No AB TestEntries Set. ResetSaveData() is ignored.");
        return;
    }
    // Lowered for a repeated reset: with the flag still up, the save inside InitializeAbTests
    // would be ignored and the new record would not be stored.
    onceSaveDataReseted = false;
    saveData = std::make_shared<SaveData>(DefaultUrpDpi(), false);
    InitializeAbTests(*lastSetAbTestEntries);
    engine::Log::Warning("SaveData has been reseted. REBOOT APPLICATION.");
    // Raised only after that save, so that nothing the running game does afterwards replaces the
    // fresh record.
    onceSaveDataReseted = true;
}

// Removes only the stored text. The record in memory stays, and a later Save writes it back;
// copies of unreadable records are kept under their own keys.
void SystemService::DeleteSaveData()
{
    Prefs().DeleteKey(kSaveDataKey);
    Prefs().Save();
}

AbTestValueList SystemService::GetAbTestValueList() const
{
    if (!saveData) {
        return AbTestValueList(nullptr);
    }
    // Shares ownership of the whole record while pointing at its group values, so a list handed
    // out earlier stays valid when ResetSaveData swaps the record.
    return AbTestValueList(AbTestValueList::Values(saveData, &saveData->testGroupValues));
}

void SystemService::InitializeAbTests(const std::vector<std::optional<AbTestEntry>>& entries)
{
    for (const std::optional<AbTestEntry>& entry : entries) {
        InitializeAbTest(entry);
    }
    // Set after all the draws and saved together with them, so a stored record marked as assigned
    // also holds its groups.
    saveData->testGroupAssigned = true;
    Save();
}

// Entries arrive by ascending index from an empty list, so padding puts each draw at its index.
void SystemService::InitializeAbTest(const std::optional<AbTestEntry>& entry)
{
    if (!entry) {
        return;
    }
    if (entry->values.empty()) {
        engine::Log::Error("SystemService.InitializeAbTest(): Entry has no value. index=" + std::to_string(entry->index) +
                           " prefix=" + entry->prefix);
        // No slot is added here; the padding for a later entry fills the gap with an empty text.
        return;
    }
    std::vector<std::string>& values = saveData->testGroupValues;
    // For entries with the indexes 0 and 2, the second finds one value, pads slot 1 and lands in
    // slot 2. A negative index is raised to 0 first, because its unsigned form would be huge and
    // the loop would not end in practice.
    while (values.size() < static_cast<std::size_t>(std::max(entry->index, 0))) {
        values.emplace_back();
    }
    const int drawn = engine::Random::Range(0, static_cast<int>(entry->values.size()));
    // The draw is used as a position in the values, so it must lie below their count. The prefix
    // "speed" with the values "slow" and "fast" and a draw of 1 stores "speed_fast".
    values.push_back(entry->prefix + "_" + entry->values[static_cast<std::size_t>(drawn)]);
}

void SystemService::OnLevelStart(bool sendEvent, bool opaqueTextureEnabled)
{
    ResolutionSettings* settings = resolutionSettings.Get();
    // The counters still describe the previous level here. It is judged only if it ran at least as
    // long as the threshold, since a short level gives too few frames for a useful average.
    if (settings != nullptr && levelTime >= settings->resolutionUpdateTimeThreshold) {
        const double average = MillisecondsPerFrame();
        settings->TryChangeResolution(average, false);
        engine::Log::Message("LevelStart: t=" + Fixed(levelTime, 3) + " avgFrameTime=" + Fixed(average, 2));
    }
    // Cleared together and only after the average was taken, since MillisecondsPerFrame divides
    // one by the other.
    levelTime = 0.0f;
    levelFrames = 0;
    if (sendEvent) {
        analytics->AddEvent(Analytics::EventType::LevelStart,
                            std::vector<Param>{Param("total_play_time", saveData->totalPlayTime)});
    }
    // StepTimers adds play time only in memory, so each level start also writes the total to the
    // preferences.
    Save();
    // Must be set before ApplyOpaqueTextureSetting, because the settings read this member through
    // their context callback.
    this->opaqueTextureEnabled = opaqueTextureEnabled;
    if (settings != nullptr) {
        settings->ApplyOpaqueTextureSetting();
    }
}

// Passing no event name selects the built-in level-end event, while the three methods below pass
// custom names.
void SystemService::OnLevelEnd(bool sendEvent)
{
    OnLevelResult("LevelEnd: t=", std::nullopt, sendEvent);
}

void SystemService::OnLevelFail(bool sendEvent)
{
    OnLevelResult("LevelFail: t=", "vq_level_fail", sendEvent);
}

// Writes the same log label as OnLevelEnd, so only the event name tells the two apart.
void SystemService::OnPastLevelEnd(bool sendEvent)
{
    OnLevelResult("LevelEnd: t=", "vq_past_level_end", sendEvent);
}

void SystemService::OnPastLevelFail(bool sendEvent)
{
    OnLevelResult("LevelFail: t=", "vq_past_level_fail", sendEvent);
}

// No custom name: the SDK's own level-end event. The event's frame time is in seconds, the
// log's in milliseconds.
void SystemService::OnLevelResult(const char* label, const std::optional<std::string>& eventName, bool sendEvent)
{
    engine::Log::Message(label + Fixed(levelTime, 3) + " avgFrameTime=" + Fixed(MillisecondsPerFrame(), 2));
    if (!sendEvent) {
        return;
    }
    // Guards against a division by zero when a level ends before its first counted frame. For 60 s
    // and 3600 frames the event carries about 0.0167, while the log shows 16.67.
    const float averageFrameTime = levelFrames == 0 ? 0.0f : levelTime / static_cast<float>(levelFrames);
    std::vector<Param> parameters{Param("level_time", static_cast<double>(levelTime)),
                                  Param("avg_frame_time", static_cast<double>(averageFrameTime)),
                                  Param("total_play_time", saveData->totalPlayTime)};
    if (eventName) {
        analytics->AddEvent(eventName, std::move(parameters));
    } else {
        analytics->AddEvent(Analytics::EventType::LevelEnd, std::move(parameters));
    }
}

void SystemService::OnPurchase(const Store::Item& item)
{
    analytics->AddPurchaseEvent(item);
}

// Looks ahead by additionalTime: with an interval of 30 and a timer at 25, 5 more seconds give 30
// <= 30 and so true. It checks the timer alone, so a pending review or an advertisement that is
// not loaded can still prevent the showing.
bool SystemService::WillShowInterstitial(float interval, float additionalTime) const
{
    return interval <= interstitialTimer + additionalTime;
}

// The one-time review takes an interstitial's place and leaves its timer running.
engine::Routine SystemService::CoTryShowInterstitial(float interval, std::optional<std::string> placement)
{
    // Cleared first, so that every early exit below reports that no advertisement was shown.
    LastInterstitialShown = false;
    if (NoConnectionWindow* window = noConnectionWindow.Get()) {
        co_await window->CoTryShow();
    }
    if (!saveData->reviewRequested && saveData->totalPlayTime >= reviewRequestTimeInSeconds) {
        engine::Log::Message("StoreReview: " + Shortest(saveData->totalPlayTime) + " >= " +
                             std::to_string(reviewRequestTimeInSeconds));
        co_await StoreReview::CoRequestReview();
        analytics->AddEvent("vq_store_review");
        // Set once the review routine has ended, whatever its outcome, because that routine
        // reports none. Saving at once prevents a second request after a restart.
        saveData->reviewRequested = true;
        Save();
        co_return;
    }
    if (interstitialTimer < interval) {
        co_return;
    }
    if (Vornik::SoundManager* sound = soundManager.Get()) {
        // Sounds are stopped before the advertisement is requested, and also when there turns out
        // to be no ad service.
        sound->StopAll(false);
    }
    AdService* ads = adService.Get();
    if (ads == nullptr) {
        co_return;
    }
    co_await ads->CoShowInterstitial(placement.value_or(""));
    // The timer restarts only after a real showing, so after a failed attempt the next call may
    // try again without waiting another interval.
    if (ads->LastAdShown()) {
        LastInterstitialShown = true;
        interstitialTimer = 0.0f;
    }
}

bool SystemService::RewardedReady() const
{
    const AdService* ads = adService.Get();
    return ads != nullptr && ads->RewardedReady();
}

bool SystemService::InterstitialReady() const
{
    const AdService* ads = adService.Get();
    return ads != nullptr && ads->InterstitialReady();
}

// Ends at once without an ad service. The routine returns no result, so the caller asks
// LastRewardedReceived afterwards.
engine::Routine SystemService::CoShowRewarded()
{
    if (AdService* ads = adService.Get()) {
        co_await ads->CoShowRewarded();
    }
}

bool SystemService::LastRewardedReceived() const
{
    const AdService* ads = adService.Get();
    return ads != nullptr && ads->LastRewardedReceived();
}

// A loaded or loading advertisement is left alone whatever force says.
void SystemService::LoadRewarded(bool)
{
    if (AdService* ads = adService.Get()) {
        ads->LoadRewarded();
    }
}

void SystemService::HideBanner()
{
    if (AdService* ads = adService.Get()) {
        ads->HideBanner();
    }
}

// This is the dpi kept in the record for rendering, not that of the screen, which is in
// physicalDpi. It is 0 until a record exists.
float SystemService::ScreenDpi() const
{
    return saveData ? saveData->urpDpi : 0.0f;
}

std::int32_t SystemService::MsaaSamples() const
{
    return saveData ? saveData->msaa : 0;
}

bool SystemService::ShadowCascaded() const
{
    return saveData && saveData->shadowCascadeEnabled;
}

// True when the stored rendering dpi reaches the screen's own: with a screen of 400, a stored 400
// gives true and 300 gives false.
bool SystemService::HasHighPerformance() const
{
    return physicalDpi <= ScreenDpi();
}

void SystemService::SetShadowDistanceOverride(float value)
{
    // Stored before the update, since the settings fetch the override through their context
    // callback.
    shadowDistanceOverride = value;
    if (const ResolutionSettings* settings = resolutionSettings.Get()) {
        settings->UpdateShadowDistance();
    }
}

// Zero stands for "no override", so an override of exactly 0 cannot be told from none.
void SystemService::ClearShadowDistanceOverride()
{
    SetShadowDistanceOverride(0.0f);
}

// Asks the vibrator itself, whereas VibrationEnabled gives the player's saved choice.
bool SystemService::HasVibrator()
{
    return HyperCasual::Vibrator::Instance().Enabled();
}

bool SystemService::VibrationEnabled() const
{
    return saveData && saveData->vibrationEnabled;
}

// Needs the record, so it may be called only after ManualStart. The choice is saved at once and
// does not wait for the next level.
void SystemService::SetEnableVibration(bool enabled)
{
    saveData->vibrationEnabled = enabled;
    Save();
}

// Does nothing while the player's setting is off or no record exists yet; VibrateStrong follows
// the same rule.
void SystemService::VibrateWeak()
{
    if (VibrationEnabled()) {
        HyperCasual::Vibrator::Instance().VibrateWeak();
    }
}

void SystemService::VibrateStrong()
{
    if (VibrationEnabled()) {
        HyperCasual::Vibrator::Instance().VibrateStrong();
    }
}

// The menu is made on the first match and then lives for the run.
void SystemService::ShowDebugMenu()
{
    // ManualStart runs once, right after the menu is made, while Show runs on every match. Without
    // a prefab the handle stays unset, so the next match tries again.
    if (!debugMenu.IsSet()) {
        const DebugMenuBase* prefab = debugMenuPrefab.Get();
        if (prefab == nullptr) {
            engine::Log::Error("[SystemService.ShowDebugMenu] the field \"debugMenuPrefab\" is not set");
            return;
        }
        debugMenu = engine::Instantiate(*prefab, canvasTransform.Get());
        if (DebugMenuBase* menu = debugMenu.Get()) {
            menu->ManualStart(*this);
        }
    }
    if (DebugMenuBase* menu = debugMenu.Get()) {
        menu->Show();
    }
}

DebugMenuBase* SystemService::DebugMenu() const
{
    return debugMenu.Get();
}

void SystemService::SetEnableFpsView(bool enabled)
{
    // The view is made when it is first enabled; disabling it before that finds no view and does
    // nothing.
    if (enabled && !fpsView.IsSet()) {
        const std::shared_ptr<engine::Template> view = engine::Resources::Load<engine::Template>(FpsView::kTemplatePath);
        if (!view) {
            return;
        }
        engine::GameObject* made = engine::Instantiate(*view, canvasTransform.Get());
        fpsView = made->GetComponent<FpsView>();
        if (!fpsView.IsSet()) {
            engine::Log::Error(std::string(FpsView::kTemplatePath) + ": the root has no Vornik::HyperCasual::FpsView");
            // Removes the instance that cannot be used. Since the handle stays unset, each further
            // attempt would otherwise leave another copy on the canvas.
            engine::DestroyImmediate(made);
            return;
        }
    }
    if (FpsView* view = fpsView.Get()) {
        if (enabled) {
            view->Show(*this);
        } else {
            view->Hide();
        }
    }
}

// Active buttons also count in OverlayVisible, so the next Update enables the canvas they need.
void SystemService::SetEnableLevelMoveDebug(bool enabled)
{
    if (engine::GameObject* buttons = levelButtonsRoot.Get()) {
        buttons->SetActive(enabled);
    }
}

void SystemService::ShowMediationDebugger()
{
    if (AdService* ads = adService.Get()) {
        ads->ShowMediationDebugger();
    }
}

void SystemService::ShowCreativeDebugger()
{
    if (AdService* ads = adService.Get()) {
        ads->ShowCreativeDebugger();
    }
}

// Leaves reviewRequested alone, so a trial from the debug menu does not use up the player's one
// regular request.
void SystemService::RequestInAppReviewForDebug()
{
    engine::StartRoutine(*this, StoreReview::CoRequestReview());
}

// Until this is called CoTryShowInterstitial and Update find no window and skip that step. The
// window is put under the shared canvas and started with the given tolerance.
void SystemService::InitNoConnectionWindow(std::int32_t torrelanceSeconds)
{
    noConnectionWindow = NoConnectionWindow::Instantiate(canvasTransform.Get());
    if (NoConnectionWindow* window = noConnectionWindow.Get()) {
        window->ManualStart(torrelanceSeconds);
    }
}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::SystemService);
