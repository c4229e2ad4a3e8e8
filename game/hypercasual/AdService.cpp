/*
 * Loads and shows interstitial, rewarded and banner advertisements through the mediation SDK, with
 * one full-screen show at a time. CoStart stores the collaborators, starts the SDK and sets ready,
 * before which ManualUpdate does nothing. The load timers double as state: a positive countdown
 * leads to a load, zero follows the request, kLoaded marks one ready to show, and kIdle leaves the
 * rewarded kind unrequested. A show routine sets playing and waits until an SDK callback or the
 * emergency button clears it, while lastAdShown and lastRewardedReceived hold the outcome.
 */
#include "game/hypercasual/AdService.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <sstream>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"

namespace Vornik::HyperCasual {

namespace {

using engine::AdKind;

engine::AdMediationService& Sdk() { return engine::PlatformServices::Ads(); }

const engine::Color kBannerBackground(0.75f, 0.75f, 0.75f, 0.75f);
// Caps the retry delay at 1 << 6, which is 64 seconds.
constexpr int kMaxBackoffExponent = 6;

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

void AdService::Fields(engine::FieldVisitor& v)
{
    v.Field("emergencyNextButtonWaitTime", emergencyNextButtonWaitTime);
    v.Field("checkLoadStateInterval", checkLoadStateInterval);
    v.Field("emergencyNextButton", emergencyNextButton);
}

engine::Routine AdService::CoStart(engine::Ref<AttributionWrapper> attributionWrapper,
                                   engine::Ref<Analytics> analytics, std::shared_ptr<AdKeys> adKeys)
{
    // Rewarded loading stays off until LoadRewarded asks for it, whereas the interstitial is
    // queued as soon as its callbacks are set up.
    rewardedLoadTimer = kIdle;
    loadStateCheckTimer = checkLoadStateInterval;
    this->attributionWrapper = std::move(attributionWrapper);
    this->analytics = std::move(analytics);
    this->adKeys = std::move(adKeys);
    if (engine::Button* button = emergencyNextButton.Get()) {
        button->onClick.Subscribe(this, &AdService::OnClickEmergencyNextButton);
    }
    // The button stays hidden until a show has outlasted emergencyNextButtonWaitTime.
    SetEmergencyButtonActive(false);
    co_await CoInitializeAdSdk();
    ready = true;
}

// A failed start leaves the service ready with timers that wait for loads that never come.
engine::Routine AdService::CoInitializeAdSdk()
{
    try {
        Sdk().Initialize();
    } catch (const std::exception& exception) {
        engine::Log::Exception(exception);
        co_return;
    }
    // Polled once a frame; ready is still false here, so no load can start before the SDK is up.
    while (!Sdk().IsInitialized()) {
        co_await engine::NextFrame();
    }
    try {
        SetupAdSdkCallbacks();
        ProcessAdSdkConfiguration();
        if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
            wrapper->CheckNewAttStatus();
        }
    } catch (const std::exception& exception) {
        engine::Log::Exception(exception);
    }
}

void AdService::SetupAdSdkCallbacks()
{
    // A kind without a configured unit gets no callbacks. For the banner, subscribing comes before
    // CreateBanner so that the loaded event, which shows it, cannot be missed.
    if (const std::optional<std::string> banner = Key(&AdKeys::BannerAdUnitId); AdKeys::IsSet(banner)) {
        engine::AdCallbacks& callbacks = Sdk().Callbacks(AdKind::Banner);
        callbacks.onRevenuePaid.Subscribe(this, &AdService::OnBannerRevenuePaid);
        callbacks.onClicked.Subscribe(this, &AdService::OnBannerClicked);
        callbacks.onLoaded.Subscribe(this, &AdService::OnBannerLoaded);
        Sdk().CreateBanner(*banner);
        Sdk().SetBannerBackgroundColor(*banner, kBannerBackground);
    }
    if (AdKeys::IsSet(Key(&AdKeys::InterstitialAdUnitId))) {
        engine::AdCallbacks& callbacks = Sdk().Callbacks(AdKind::Interstitial);
        callbacks.onDisplayFailed.Subscribe(this, &AdService::OnInterstitialDisplayFailed);
        callbacks.onHidden.Subscribe(this, &AdService::OnInterstitialHidden);
        callbacks.onRevenuePaid.Subscribe(this, &AdService::OnInterstitialRevenuePaid);
        callbacks.onLoadFailed.Subscribe(this, &AdService::OnInterstitialLoadFailed);
        callbacks.onClicked.Subscribe(this, &AdService::OnInterstitialClicked);
        interstitialLoadTimer = kQueueAtOnce;
    }
    // No timer is set here, unlike for the interstitial: a rewarded load waits for LoadRewarded.
    if (AdKeys::IsSet(Key(&AdKeys::RewardedAdUnitId))) {
        engine::AdCallbacks& callbacks = Sdk().Callbacks(AdKind::Rewarded);
        callbacks.onDisplayFailed.Subscribe(this, &AdService::OnRewardedDisplayFailed);
        callbacks.onHidden.Subscribe(this, &AdService::OnRewardedHidden);
        callbacks.onRevenuePaid.Subscribe(this, &AdService::OnRewardedRevenuePaid);
        callbacks.onRewardReceived.Subscribe(this, &AdService::OnRewardedReceived);
        callbacks.onLoadFailed.Subscribe(this, &AdService::OnRewardedLoadFailed);
        callbacks.onClicked.Subscribe(this, &AdService::OnRewardedClicked);
    }
}

void AdService::ProcessAdSdkConfiguration()
{
    // Upper case lets the search match codes in either case, so "cn" counts as well as "CN".
    const std::string country = UpperCase(Sdk().CountryCode());
    isInChina = country.find("CN") != std::string::npos || country.find("CHN") != std::string::npos ||
                country.find("CHINA") != std::string::npos;
}

// A rewarded advertisement in its load cycle holds the interstitial countdown.
void AdService::ManualUpdate()
{
    if (!ready) {
        return;
    }
    // Unscaled time keeps loads and retries going while the game's time scale is zero.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (IsRewardedQueued()) {
        if (rewardedLoadTimer > 0.0f) {
            // The load starts on the frame the countdown crosses zero. Loading then leaves the
            // timer at zero, or a failure sets a new positive wait.
            rewardedLoadTimer -= dt;
            if (rewardedLoadTimer <= 0.0f) {
                LoadRewardedInternal();
            }
        }
    } else if (interstitialLoadTimer > 0.0f && interstitialLoadTimer < kLoadedAbove) {
        interstitialLoadTimer -= dt;
        if (interstitialLoadTimer <= 0.0f) {
            LoadInterstitialInternal();
        }
    }
    // No loaded callback is subscribed for the full-screen kinds, so readiness is found by asking
    // the SDK at this interval. The calls below are made for their effect on the timers; their
    // results are not needed.
    loadStateCheckTimer -= dt;
    if (loadStateCheckTimer <= 0.0f) {
        if (IsRewardedLoading()) {
            RewardedReadyInternal();
        }
        if (IsInterstitialLoading()) {
            InterstitialReadyInternal();
        }
        loadStateCheckTimer = checkLoadStateInterval;
    }
    // The request stays pending until the keys and a banner unit are there, so HideBanner may be
    // called before the start has finished.
    if (bannerDisableRequested && adKeys) {
        if (const std::optional<std::string> banner = adKeys->BannerAdUnitId(); AdKeys::IsSet(banner)) {
            Sdk().HideBanner(*banner);
            bannerDisableRequested = false;
        }
    }
}

// Reports whether the emergency button is active, not whether an advertisement is open; without a
// button it is false.
bool AdService::AnyVisible() const
{
    const engine::Button* button = emergencyNextButton.Get();
    return button != nullptr && button->GetGameObject()->ActiveSelf();
}

// Without a configured banner unit the result is a default rectangle, and the SDK is not asked.
engine::Rect AdService::BannerLayout() const
{
    const std::optional<std::string> banner = Key(&AdKeys::BannerAdUnitId);
    return AdKeys::IsSet(banner) ? Sdk().BannerLayout(*banner) : engine::Rect();
}

void AdService::LoadRewarded()
{
    // Does nothing when one is loaded or loading. During a retry wait it replaces the remaining
    // delay, so a 64-second wait is cut short.
    if (!RewardedReady() && !IsRewardedLoading()) {
        rewardedLoadTimer = kQueueAtOnce;
    }
}

void AdService::HideBanner()
{
    bannerDisableRequested = true;
}

engine::Routine AdService::CoShowInterstitial(std::string placement)
{
    // A refused call leaves lastAdShown as it is, since that flag belongs to the show still
    // running.
    if (playing) {
        co_return;
    }
    playing = false;
    lastAdShown = false;
    if (const std::optional<std::string> unit = Key(&AdKeys::InterstitialAdUnitId); AdKeys::IsSet(unit)) {
        if (InterstitialReady()) {
            // Cleared for each show, so that repeated clicks on one advertisement send a single
            // click event.
            currentFullScreenAdClicked = false;
            // Must come before Show: a display failure reported during that call clears playing,
            // and setting it afterwards would leave CoWaitAd waiting for an advertisement that
            // never opened.
            playing = true;
            Sdk().Show(AdKind::Interstitial, *unit, placement, {});
            co_await CoWaitAd();
        } else {
            AddEvent("vq_interstitial_not_ready");
        }
    }
    SetEmergencyButtonActive(false);
}

engine::Routine AdService::CoShowRewarded()
{
    if (playing) {
        co_return;
    }
    // Cleared before the show so that an earlier reward cannot count for this one.
    lastRewardedReceived = false;
    playing = false;
    lastAdShown = false;
    if (const std::optional<std::string> unit = Key(&AdKeys::RewardedAdUnitId); AdKeys::IsSet(unit)) {
        if (RewardedReady()) {
            currentFullScreenAdClicked = false;
            playing = true;
            Sdk().Show(AdKind::Rewarded, *unit, {}, {});
            co_await CoWaitAd();
        }
    }
    SetEmergencyButtonActive(false);
}

// Starts in the frame of the show: an advertisement that fails at once ends the wait there.
engine::Routine AdService::CoWaitAd()
{
    float elapsed = 0.0f;
    for (;;) {
        // Checked before time is added, so a finished show ends without turning the button on.
        // Audio is reset whichever way the show ended.
        if (!playing) {
            engine::AudioSettings::Reset();
            co_return;
        }
        elapsed += engine::Time::UnscaledDeltaTime();
        // With a wait time of 5, the button appears on the first frame where the unscaled total
        // reaches 5 seconds, and the loop goes on waiting for playing to clear.
        if (elapsed >= emergencyNextButtonWaitTime) {
            SetEmergencyButtonActive(true);
        }
        co_await engine::NextFrame();
    }
}

void AdService::ShowMediationDebugger()
{
    Sdk().ShowMediationDebugger();
}

void AdService::ShowCreativeDebugger()
{
    Sdk().ShowCreativeDebugger();
}

void AdService::OnInterstitialEnd()
{
    // Queues the next interstitial and ends the wait, but leaves lastAdShown unchanged, unlike the
    // hidden callback.
    interstitialLoadTimer = kQueueAtOnce;
    playing = false;
}

void AdService::OnRewardedEnd()
{
    playing = false;
    // After a reward the next load waits for LoadRewarded; without one, a new advertisement is
    // queued straight away.
    rewardedLoadTimer = lastRewardedReceived ? kIdle : kQueueAtOnce;
}

void AdService::LoadInterstitialInternal()
{
    if (!engine::DeviceInfo::Current().InternetReachable()) {
        // Offline attempts do not lengthen the delay: the count restarts at zero, the failure
        // handler raises it to 1, and the next try comes 2 seconds later.
        interstitialLoadFailCount = 0;
        OnInterstitialLoadFailed({});
        return;
    }
    if (const std::optional<std::string> unit = Key(&AdKeys::InterstitialAdUnitId)) {
        Sdk().Load(AdKind::Interstitial, *unit);
    }
    // Zero lies outside the countdown's range, so no second load is started while this one runs.
    // The readiness check or the failure callback moves the timer on.
    interstitialLoadTimer = 0.0f;
}

void AdService::LoadRewardedInternal()
{
    if (!engine::DeviceInfo::Current().InternetReachable()) {
        rewardedLoadFailCount = 0;
        OnRewardedLoadFailed({});
        return;
    }
    engine::Log::Message("LoadRewarded");
    if (const std::optional<std::string> unit = Key(&AdKeys::RewardedAdUnitId)) {
        Sdk().Load(AdKind::Rewarded, *unit);
    }
    rewardedLoadTimer = 0.0f;
}

bool AdService::InterstitialReadyInternal()
{
    const std::optional<std::string> unit = Key(&AdKeys::InterstitialAdUnitId);
    if (!AdKeys::IsSet(unit) || !Sdk().IsReady(AdKind::Interstitial, *unit)) {
        return false;
    }
    // Marks the interstitial as loaded and clears the failure count, so the next failure starts
    // again from the shortest delay.
    interstitialLoadTimer = kLoaded;
    interstitialLoadFailCount = 0;
    return true;
}

bool AdService::RewardedReadyInternal()
{
    const std::optional<std::string> unit = Key(&AdKeys::RewardedAdUnitId);
    if (!AdKeys::IsSet(unit) || !Sdk().IsReady(AdKind::Rewarded, *unit)) {
        return false;
    }
    rewardedLoadTimer = kLoaded;
    rewardedLoadFailCount = 0;
    return true;
}

void AdService::SetEmergencyButtonActive(bool active)
{
    if (engine::Button* button = emergencyNextButton.Get()) {
        button->GetGameObject()->SetActive(active);
    }
}

void AdService::AddEvent(const std::string& name, Analytics::Params parameters)
{
    // Events are dropped quietly when there is no analytics object.
    if (Analytics* events = analytics.Get()) {
        events->AddEvent(name, std::move(parameters));
    }
}

void AdService::AddAdClickEvent(const char* placement)
{
    AddEvent("vq_ad_click", std::vector<Analytics::Param>{Analytics::Param("placement", std::string(placement))});
}

std::optional<std::string> AdService::Key(std::optional<std::string> (AdKeys::*getter)() const) const
{
    // Without a key set, each key reads as none, which callers treat as a kind that is not
    // configured. The getter is called through the member pointer, so a product subclass's
    // override answers.
    return adKeys ? (adKeys.get()->*getter)() : std::nullopt;
}

void AdService::OnInterstitialHidden(const engine::AdInfo&)
{
    engine::Log::Message("[AdService.OnInterstitialHidden]");
    // The shown advertisement is used up, so the next load is queued at once.
    interstitialLoadTimer = kQueueAtOnce;
    playing = false;
    lastAdShown = true;
}

void AdService::OnInterstitialDisplayFailed(const engine::AdInfo&)
{
    engine::Log::Message("[AdService.OnInterstitialDisplayFailed]");
    if (Analytics* events = analytics.Get()) {
        events->AddErrorEvent("AddService.InterstitialDisplayFailed");
    }
    // lastAdShown keeps the false set at the start of the show, which tells a failed display from
    // a completed one.
    playing = false;
    interstitialLoadTimer = kQueueAtOnce;
}

void AdService::OnRewardedHidden(const engine::AdInfo&)
{
    playing = false;
    lastAdShown = true;
    // Decided by whether OnRewardedReceived has run during this show: with a reward the timer goes
    // idle, otherwise a reload is queued.
    rewardedLoadTimer = lastRewardedReceived ? kIdle : kQueueAtOnce;
}

void AdService::OnRewardedDisplayFailed(const engine::AdInfo&)
{
    if (Analytics* events = analytics.Get()) {
        events->AddErrorEvent("AddService.RewardedDisplayFailed");
    }
    playing = false;
    rewardedLoadTimer = lastRewardedReceived ? kIdle : kQueueAtOnce;
}

void AdService::OnRewardedReceived(const engine::AdInfo&)
{
    lastRewardedReceived = true;
}

void AdService::OnInterstitialLoadFailed(const engine::AdInfo&)
{
    BackOff(interstitialLoadFailCount, interstitialLoadTimer, "Interstitial Load Failed: ");
}

void AdService::OnRewardedLoadFailed(const engine::AdInfo&)
{
    BackOff(rewardedLoadFailCount, rewardedLoadTimer, "Rewarded Load Failed: ");
}

void AdService::OnBannerLoaded(const engine::AdInfo& info)
{
    Sdk().ShowBanner(info.adUnitId);
    // Only the first load shows the banner. If this stayed subscribed, a later load would call
    // ShowBanner again and could bring back a banner hidden by HideBanner.
    Sdk().Callbacks(AdKind::Banner).onLoaded.Unsubscribe(this, &AdService::OnBannerLoaded);
}

void AdService::OnInterstitialRevenuePaid(const engine::AdInfo& info)
{
    RevenuePaid("interstitial", info);
}

void AdService::OnRewardedRevenuePaid(const engine::AdInfo& info)
{
    RevenuePaid("rewarded", info);
}

void AdService::OnBannerRevenuePaid(const engine::AdInfo& info)
{
    // A paid impression opens a new click count, so a banner reports at most one click between two
    // revenue callbacks. This happens even when the revenue is zero.
    currentBannerClicked = false;
    RevenuePaid("banner", info);
}

void AdService::OnInterstitialClicked(const engine::AdInfo&)
{
    if (!currentFullScreenAdClicked) {
        currentFullScreenAdClicked = true;
        AddAdClickEvent("interstitial");
    }
}

void AdService::OnRewardedClicked(const engine::AdInfo&)
{
    if (!currentFullScreenAdClicked) {
        currentFullScreenAdClicked = true;
        AddAdClickEvent("rewarded");
    }
}

void AdService::OnBannerClicked(const engine::AdInfo&)
{
    if (!currentBannerClicked) {
        currentBannerClicked = true;
        AddAdClickEvent("banner");
    }
}

// The advertisement itself stays open in the SDK; its hidden callback comes later, if ever.
void AdService::OnClickEmergencyNextButton()
{
    // Releases CoWaitAd at its next check. The show counts as shown, although the SDK has not
    // reported it hidden.
    playing = false;
    lastAdShown = true;
    SetEmergencyButtonActive(false);
}

void AdService::RevenuePaid(const char* placement, const engine::AdInfo& info)
{
    // Zero and negative amounts are not reported as revenue.
    if (info.revenue > 0.0) {
        if (Analytics* events = analytics.Get()) {
            events->AddRevenueEvent(placement, info.revenue, info.networkName, info.adUnitId, info.placement);
        }
    }
}

// Retries wait 2, 4, 8, 16, 32 and then 64 seconds.
void AdService::BackOff(std::int32_t& failCount, float& timer, const char* label)
{
    // Raised before the delay is computed, so the first failure gives 1 << 1, or 2 seconds. The
    // cap also keeps the shift in range as failures add up: at the ninth, min(9, 6) still gives
    // 64.
    failCount += 1;
    timer = static_cast<float>(1 << std::min(failCount, kMaxBackoffExponent));
    std::ostringstream line;
    line << label << failCount << " t=" << timer;
    engine::Log::Message(line.str());
}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::AdService);
