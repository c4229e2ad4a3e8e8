/*
 * Declares the behaviour the kit asks about advertisements: whether one is playing, ready or still
 * loading, and how the last one ended. A single float per full-screen kind carries its load state,
 * so the public readiness and loading queries are plain comparisons on that float and make no SDK
 * call. CoStart receives the collaborators, ManualUpdate is the per-frame entry, and showing goes
 * through routines. The private handlers take an AdInfo for each SDK outcome and share the flags
 * and timers declared at the end.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdInfo.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "game/hypercasual/AdKeys.h"
#include "game/hypercasual/Analytics.h"
#include "game/hypercasual/AttributionWrapper.h"

namespace Vornik::HyperCasual {

// The kit's advertisements over the ad mediation service: the banner, and one interstitial
// and one rewarded advertisement kept loaded by load-state timers with a failure backoff and
// a readiness poll. A full-screen advertisement plays inside a show routine, which offers an
// emergency button when it runs too long. Revenue, clicks and failures go to Analytics.
//
// Each full-screen kind has one timer whose value is its load state: loaded above 1e10;
// queued (counting down to a load) in (0, 1e10); loading in (-1e10, 0]; idle at or below -1e10.
class AdService : public engine::Behaviour {
public:
    float emergencyNextButtonWaitTime = 5.0f;
    float checkLoadStateInterval = 1.0f;
    engine::Ref<engine::Button> emergencyNextButton;

    void Fields(engine::FieldVisitor& v) override;

    engine::Routine CoStart(engine::Ref<AttributionWrapper> attributionWrapper, engine::Ref<Analytics> analytics,
                            std::shared_ptr<AdKeys> adKeys);
    void ManualUpdate();

    bool Playing() const { return playing; }
    bool LastAdShown() const { return lastAdShown; }
    bool LastRewardedReceived() const { return lastRewardedReceived; }
    bool IsInChina() const { return isInChina; }
    // Answers from the timer alone. kLoaded, about 3.4e38, passes; a value of exactly 1e10 would
    // be neither ready nor in the load cycle, since both comparisons are strict.
    bool RewardedReady() const { return rewardedLoadTimer > kLoadedAbove; }
    bool InterstitialReady() const { return interstitialLoadTimer > kLoadedAbove; }
    bool AnyVisible() const;
    engine::Rect BannerLayout() const;

    void LoadRewarded();
    void HideBanner();
    // The placement is taken by value, so the routine owns its text and does not depend on the
    // caller's string living until it ends.
    engine::Routine CoShowInterstitial(std::string placement);
    engine::Routine CoShowRewarded();
    void ShowMediationDebugger();
    void ShowCreativeDebugger();
    void OnInterstitialEnd();
    void OnRewardedEnd();

    // Also true while loading: a timer at -2 satisfies both this and IsInterstitialLoading, so
    // test for loading first to tell the two apart.
    bool IsInterstitialQueued() const { return InLoadCycle(interstitialLoadTimer); }
    bool IsRewardedQueued() const { return InLoadCycle(rewardedLoadTimer); }
    bool IsInterstitialLoading() const { return IsLoading(interstitialLoadTimer); }
    bool IsRewardedLoading() const { return IsLoading(rewardedLoadTimer); }
    int InterstitialLoadFailCount() const { return interstitialLoadFailCount; }
    int RewardedLoadFailCount() const { return rewardedLoadFailCount; }
    float InterstitialLoadTimer() const { return interstitialLoadTimer; }
    float RewardedLoadTimer() const { return rewardedLoadTimer; }

    // At this magnitude adjacent floats lie about 2e31 apart, so subtracting a frame time leaves
    // the value unchanged and a loaded state cannot drift into the queue range.
    static constexpr float kLoaded = std::numeric_limits<float>::max();
    // Negated max, because numeric_limits<float>::min() is the smallest positive normal value and
    // would read as queued.
    static constexpr float kIdle = -std::numeric_limits<float>::max();
    static constexpr float kLoadedAbove = 1e10f;
    static constexpr float kIdleAtOrBelow = -1e10f;
    // Just above zero on purpose: 0.001 still counts as queued, with next to nothing left to count
    // down, whereas 0 would already read as loading.
    static constexpr float kQueueAtOnce = 0.001f;

private:
    static bool InLoadCycle(float timer) { return timer > kIdleAtOrBelow && timer < kLoadedAbove; }
    // Zero belongs to loading, so a countdown that runs out changes state without a separate flag:
    // 0.5 is queued, 0 and -3 are loading, -1e10 is idle.
    static bool IsLoading(float timer) { return timer > kIdleAtOrBelow && timer <= 0.0f; }

    engine::Routine CoInitializeAdSdk();
    engine::Routine CoWaitAd();
    void SetupAdSdkCallbacks();
    void ProcessAdSdkConfiguration();
    void LoadInterstitialInternal();
    void LoadRewardedInternal();
    bool InterstitialReadyInternal();
    bool RewardedReadyInternal();
    void SetEmergencyButtonActive(bool active);
    void AddAdClickEvent(const char* placement);
    void AddEvent(const std::string& name, Analytics::Params parameters = std::nullopt);
    // Takes a pointer to a const AdKeys getter, so one helper can serve every key.
    std::optional<std::string> Key(std::optional<std::string> (AdKeys::*getter)() const) const;

    void OnInterstitialHidden(const engine::AdInfo& info);
    void OnInterstitialDisplayFailed(const engine::AdInfo& info);
    void OnRewardedHidden(const engine::AdInfo& info);
    void OnRewardedDisplayFailed(const engine::AdInfo& info);
    void OnRewardedReceived(const engine::AdInfo& info);
    void OnInterstitialLoadFailed(const engine::AdInfo& info);
    void OnRewardedLoadFailed(const engine::AdInfo& info);
    void OnBannerLoaded(const engine::AdInfo& info);
    void OnInterstitialRevenuePaid(const engine::AdInfo& info);
    void OnRewardedRevenuePaid(const engine::AdInfo& info);
    void OnBannerRevenuePaid(const engine::AdInfo& info);
    void OnInterstitialClicked(const engine::AdInfo& info);
    void OnRewardedClicked(const engine::AdInfo& info);
    void OnBannerClicked(const engine::AdInfo& info);
    void OnClickEmergencyNextButton();
    void RevenuePaid(const char* placement, const engine::AdInfo& info);
    // Static, with the counter and timer passed by reference, so the same backoff can serve either
    // full-screen kind and touches no other state.
    static void BackOff(std::int32_t& failCount, float& timer, const char* label);

    bool playing = false;
    bool lastAdShown = false;
    bool lastRewardedReceived = false;
    bool isInChina = false;

    engine::Ref<AttributionWrapper> attributionWrapper;
    engine::Ref<Analytics> analytics;
    std::shared_ptr<AdKeys> adKeys;
    bool ready = false;
    std::int32_t interstitialLoadFailCount = 0;
    std::int32_t rewardedLoadFailCount = 0;
    // The initial 0 lies in the loading range, so a newly built service reports both kinds as
    // loading and neither as ready.
    float interstitialLoadTimer = 0.0f;
    float rewardedLoadTimer = 0.0f;
    float loadStateCheckTimer = 0.0f;
    bool bannerDisableRequested = false;
    bool currentBannerClicked = false;
    bool currentFullScreenAdClicked = false;
};

} // namespace Vornik::HyperCasual
