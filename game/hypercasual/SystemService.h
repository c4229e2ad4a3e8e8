#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/LogType.h"
#include "engine/core/Rect.h"
#include "engine/core/RecordJson.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/hypercasual/AbTestEntry.h"
#include "game/hypercasual/AbTestValueList.h"
#include "game/hypercasual/IVibrator.h"
#include "game/hypercasual/Store.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Transform;
} // namespace engine

namespace Vornik {
class DebugMenuBase;
class HiddenCommand;
class NoConnectionWindow;
class SoundManager;
} // namespace Vornik

namespace Vornik::HyperCasual {

class AdService;
class Analytics;
class AnalyticsSdkWrapper;
class AttributionWrapper;
class CpiTestKit;
class FpsView;
class ResolutionSettings;

// The hub of the service kit: starts its services for the game, keeps the one persisted
// settings record (with the game's own record nested in it), counts play, level and
// interstitial time, and is the game's way to advertisements, analytics, sound, haptics,
// the A/B groups and render quality. The game calls ManualStart once; the engine steps it.
class SystemService : public engine::Behaviour, public IVibrator {
public:
    static constexpr const char* kSaveDataKey = "Vornik.HyperCasual.SystemService.SaveData";
    // Where an unreadable record is kept before a fresh one replaces it (".2", ".3" when taken).
    static constexpr const char* kUnreadableSaveDataKey = "Vornik.HyperCasual.SystemService.SaveData.Unreadable";
    static constexpr const char* kBuildVersionPath = "Vornik/buildVersion";

    // The settings record, stored as compact JSON under kSaveDataKey.
    struct SaveData {
        SaveData() = default;
        SaveData(float urpDpi, bool shadowCascadeEnabled);

        // A stored 0 means unset: msaa 1, the given density.
        void Verify(float urpDpi);
        void Fields(engine::FieldVisitor& v);
        bool operator==(const SaveData&) const = default;

        double totalPlayTime = 0.0;
        bool vibrationEnabled = true;
        bool soundEnabled = true;
        bool testGroupAssigned = false;
        bool reviewRequested = false;
        std::vector<std::string> testGroupValues;
        float urpDpi = 0.0f;
        std::int32_t msaa = 1;
        bool shadowCascadeEnabled = false;
        std::string firstOpenTime;
        std::string userData;
        float prevFps = 0.0f;
        float prevUrpDpi = 0.0f;
        std::int32_t prevMsaa = 0;
        bool prevShadowCascadeEnabled = false;
        float dFpsPerReso = 0.0f;
    };

    std::int32_t reviewRequestTimeInSeconds = 1200;
    engine::Ref<ResolutionSettings> resolutionSettings;
    engine::Ref<Vornik::HiddenCommand> hiddenCommand;
    engine::Ref<Vornik::SoundManager> soundManager;
    engine::Ref<engine::Transform> canvasTransform;
    engine::Ref<AdService> adService;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> levelButtonsRoot;
    engine::Ref<engine::Button> prevLevelButton;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<Vornik::DebugMenuBase> debugMenuPrefab;

    // Set by the game right after ManualStart; the debug level buttons invoke them.
    std::function<void()> OnPrevLevelButton;
    std::function<void()> OnNextLevelButton;
    // Whether the last CoTryShowInterstitial showed an advertisement.
    bool LastInterstitialShown = false;

    SystemService();
    ~SystemService() override;

    void Fields(engine::FieldVisitor& v) override;

    void ManualStart(CpiTestKit& cpiTestKit, std::vector<std::optional<AbTestEntry>> abTestEntries,
                     std::function<void()> onTestGroupAssign = {});

    Vornik::SoundManager* SoundManager() const;
    IVibrator& Vibrator() { return *this; }
    Vornik::HiddenCommand* HiddenCommand() const;
    std::int32_t BuildVersion() const { return buildVersion; }
    bool AdPlaying() const;
    engine::Rect BannerLayout() const;
    float InterstitialTimer() const { return interstitialTimer; }
    float LevelTime() const { return levelTime; }
    void CheckAttributionNewAttStatus();

    // The settings record and the game's record nested in it.
    void Save();
    bool HasUserData() const;
    template <class T>
    T LoadUserData() const;
    template <class T>
    bool SaveUserData(const T& data);
    void ResetSaveData();
    void DeleteSaveData();

    // A/B groups.
    AbTestValueList GetAbTestValueList() const;
    void InitializeAbTests(const std::vector<std::optional<AbTestEntry>>& entries);
    void InitializeAbTest(const std::optional<AbTestEntry>& entry);

    // Level hooks, interstitial pacing and the rewarded interface.
    void OnLevelStart(bool sendEvent, bool opaqueTextureEnabled);
    void OnLevelEnd(bool sendEvent);
    void OnLevelFail(bool sendEvent);
    void OnPastLevelEnd(bool sendEvent);
    void OnPastLevelFail(bool sendEvent);
    void OnPurchase(const Store::Item& item);
    bool WillShowInterstitial(float interval, float additionalTime) const;
    engine::Routine CoTryShowInterstitial(float interval, std::optional<std::string> placement);
    void ResetInterstitialTimer() { interstitialTimer = 0.0f; }
    bool RewardedReady() const;
    bool InterstitialReady() const;
    engine::Routine CoShowRewarded();
    bool LastRewardedReceived() const;
    void LoadRewarded(bool force);
    void HideBanner();

    // Render quality in use.
    float ScreenDpi() const;
    std::int32_t MsaaSamples() const;
    bool ShadowCascaded() const;
    bool HasHighPerformance() const;
    // The level's shadow distance; 0 means none, and the cascades choose it.
    void SetShadowDistanceOverride(float value);
    void ClearShadowDistanceOverride();

    // Haptics.
    bool HasVibrator() override;
    bool VibrationEnabled() const override;
    void SetEnableVibration(bool enabled) override;
    void VibrateWeak() override;
    void VibrateStrong() override;

    // Debug tools: the menu the tap code opens and the overlays it switches.
    void ShowDebugMenu();
    Vornik::DebugMenuBase* DebugMenu() const;
    void SetEnableFpsView(bool enabled);
    void SetEnableLevelMoveDebug(bool enabled);
    void ShowMediationDebugger();
    void ShowCreativeDebugger();
    void RequestInAppReviewForDebug();
    // The offline window, which only builds that call this have.
    void InitNoConnectionWindow(std::int32_t torrelanceSeconds);

    // Microseconds since 1970 of the earliest application folder, or the largest value.
    static std::int64_t GetInstallTimestamp();

protected:
    void Update() override;

private:
    engine::Routine CoStart();
    void LoadSaveData();
    void CreateSaveData();
    void KeepUnreadableSaveData(const std::string& text) const;
    void BindResolutionSettings();
    void ApplyStoredResolution();
    void StepTimers(float dt);
    void UpdateCanvas(float dt);
    bool OverlayVisible() const;
    void TrySendAttribution();
    void SendUserProperties();
    void ReadBuildVersion();
    void OnLevelResult(const char* label, const std::optional<std::string>& eventName, bool sendEvent);
    void OnLogMessageReceived(const std::string& text, const std::string& stackTrace, engine::LogType type);
    void OnLowMemory();
    float DefaultUrpDpi() const;
    double MillisecondsPerFrame() const;
    // Save's work: false when the record could not be written or stored.
    bool TrySave();

    std::shared_ptr<SaveData> saveData;
    std::unique_ptr<Analytics> analytics;
    std::shared_ptr<AnalyticsSdkWrapper> analyticsSdkWrapper;
    engine::Ref<AttributionWrapper> attributionWrapper;
    std::int32_t buildVersion = 0;
    bool attributionSent = false;
    float levelTime = 0.0f;
    std::int32_t levelFrames = 0;
    std::int32_t physicalWidth = 0;
    std::int32_t physicalHeight = 0;
    float physicalDpi = 0.0f;
    float interstitialTimer = 0.0f;
    float shadowDistanceOverride = 0.0f;
    std::optional<std::vector<std::optional<AbTestEntry>>> lastSetAbTestEntries;
    bool onceSaveDataReseted = false;
    bool opaqueTextureEnabled = false;
    engine::Ref<Vornik::DebugMenuBase> debugMenu;
    engine::Ref<Vornik::NoConnectionWindow> noConnectionWindow;
    engine::Ref<FpsView> fpsView;
};

template <class T>
T SystemService::LoadUserData() const
{
    if (saveData && !saveData->userData.empty()) {
        try {
            T data;
            engine::RecordJson::Read(saveData->userData, data, "user data");
            return data;
        } catch (const std::exception& exception) {
            engine::Log::Exception(exception);
        }
    }
    return T();
}

// True also when Save refused to write after a reset; false when the record could not be
// written out or stored.
template <class T>
bool SystemService::SaveUserData(const T& data)
{
    if (!saveData) {
        return false;
    }
    try {
        saveData->userData = engine::RecordJson::Write(data, "user data");
    } catch (const std::exception& exception) {
        engine::Log::Exception(exception);
        return false;
    }
    return TrySave();
}

} // namespace Vornik::HyperCasual
