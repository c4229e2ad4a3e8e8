/*
 * Simulates an ad SDK by queuing the answer to each request in deferred_ and delivering it from
 * Step, so callers get their callbacks after Load, Show or CreateBanner has returned. Load fills
 * the per-kind readiness map and Show consumes it. A full-screen advertisement lives in showing_,
 * which Step advances until Finish ends it and raises the closing callbacks. Without regular Step
 * calls nothing loads, pays, closes or registers a click.
 */
#include "engine/platform/LocalAdMediationService.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// The right and bottom edges are excluded: with x 10 and width 50, a point at 10 is inside and one
// at 60 is not.
bool Contains(const Rect& rect, Vector2 point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

} // namespace

LocalAdMediationService::LocalAdMediationService() : random_(Random::Fresh()) {}

void LocalAdMediationService::Initialize()
{
    counter_.Count("Initialize");
    // Thrown after counting, so the failed start still shows in Counter().
    if (initializeThrows) {
        throw std::runtime_error("the local ad mediation service was set to fail its start");
    }
    if (!initializeNeverFinishes) {
        deferred_.After(0.0, [this] { initialized_ = true; });
    }
}

void LocalAdMediationService::CreateBanner(const std::string& adUnitId)
{
    counter_.Count("CreateBanner");
    // Reuses the entry SetBannerBackgroundColor may have made earlier, so a colour set before
    // creation reaches the new strip.
    Banner& banner = banners_[adUnitId];
    banner.strip = std::make_unique<AdBannerStrip>(banner.color);
    const LocalAdSettings& settings = Settings(AdKind::Banner);
    // fill is copied at the request, so changing the setting affects later requests only, not an
    // answer already pending.
    deferred_.After(settings.loadDelay, [this, adUnitId, fill = settings.fill] {
        AdCallbacks& callbacks = Callbacks(AdKind::Banner);
        (fill ? callbacks.onLoaded : callbacks.onLoadFailed).Raise(InfoFor(AdKind::Banner, adUnitId));
    });
}

void LocalAdMediationService::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color)
{
    counter_.Count("SetBannerBackgroundColor");
    Banner& banner = banners_[adUnitId];
    banner.color = color;
    if (banner.strip) {
        banner.strip->SetColor(color);
    }
}

void LocalAdMediationService::ShowBanner(const std::string& adUnitId)
{
    counter_.Count("ShowBanner");
    const auto found = banners_.find(adUnitId);
    // A banner already shown returns here, so repeated calls pay one impression; hiding it first
    // makes the next show pay again.
    if (found == banners_.end() || !found->second.strip || found->second.shown) {
        return;
    }
    found->second.shown = true;
    found->second.strip->SetVisible(true);
    const double revenue = Settings(AdKind::Banner).revenuePerImpression;
    deferred_.After(0.0, [this, adUnitId, revenue] {
        AdInfo info = InfoFor(AdKind::Banner, adUnitId);
        info.revenue = revenue;
        Callbacks(AdKind::Banner).onRevenuePaid.Raise(info);
    });
}

void LocalAdMediationService::HideBanner(const std::string& adUnitId)
{
    counter_.Count("HideBanner");
    // Uses find so that hiding an unknown unit adds no entry to banners_.
    if (const auto found = banners_.find(adUnitId); found != banners_.end() && found->second.strip) {
        found->second.shown = false;
        found->second.strip->SetVisible(false);
    }
}

Rect LocalAdMediationService::BannerLayout(const std::string& adUnitId) const
{
    const auto found = banners_.find(adUnitId);
    // A created but hidden banner still reports its layout; only one never created gives a default
    // Rect.
    return found != banners_.end() && found->second.strip ? AdBannerStrip::Layout() : Rect();
}

bool LocalAdMediationService::BannerVisible(const std::string& adUnitId) const
{
    const auto found = banners_.find(adUnitId);
    return found != banners_.end() && found->second.strip && found->second.strip->Visible();
}

void LocalAdMediationService::Load(AdKind kind, const std::string& adUnitId)
{
    counter_.Count(std::string("Load") + AdKindName(kind));
    const LocalAdSettings& settings = Settings(kind);
    deferred_.After(settings.loadDelay, [this, kind, adUnitId, fill = settings.fill] {
        // Stored before the callback is raised, so an onLoaded handler can call Show at once. An
        // answer without fill also clears readiness left by an earlier load.
        Ready(kind)[adUnitId] = fill;
        AdCallbacks& callbacks = Callbacks(kind);
        (fill ? callbacks.onLoaded : callbacks.onLoadFailed).Raise(InfoFor(kind, adUnitId));
    });
}

bool LocalAdMediationService::IsReady(AdKind kind, const std::string& adUnitId) const
{
    const auto& ready = ready_[static_cast<std::size_t>(kind)];
    const auto found = ready.find(adUnitId);
    return found != ready.end() && found->second;
}

void LocalAdMediationService::Show(AdKind kind, const std::string& adUnitId, const std::string& placement,
                                   const std::string& /*customData*/)
{
    counter_.Count(std::string("Show") + AdKindName(kind));
    const bool wasReady = IsReady(kind, adUnitId);
    // Every show uses up the load, even one that then fails to display, so the unit must be loaded
    // again before the next attempt.
    Ready(kind)[adUnitId] = false;
    AdInfo info = InfoFor(kind, adUnitId, placement);
    const LocalAdSettings& settings = Settings(kind);
    if (!wasReady || settings.displayFails || PlaceholderOpen()) {
        deferred_.After(0.0, [this, kind, info] { Callbacks(kind).onDisplayFailed.Raise(info); });
        return;
    }
    const double duration = random_.Range(static_cast<float>(settings.displayMinSeconds),
                                          static_cast<float>(settings.displayMaxSeconds));
    // showing_ copies info before the revenue is set below, so clicked, reward and hidden report 0
    // and only onRevenuePaid carries the amount.
    showing_ = Showing{kind, info, duration, 0.0, std::make_unique<AdPlaceholder>(kind, duration)};
    info.revenue = settings.revenuePerImpression;
    deferred_.After(0.0, [this, kind, info] { Callbacks(kind).onRevenuePaid.Raise(info); });
}

void LocalAdMediationService::ShowMediationDebugger()
{
    counter_.Count("ShowMediationDebugger");
    Log::Message("[LocalAdMediationService] the mediation debugger has nothing to show without an SDK");
}

void LocalAdMediationService::ShowCreativeDebugger()
{
    counter_.Count("ShowCreativeDebugger");
    Log::Message("[LocalAdMediationService] the creative debugger has nothing to show without an SDK");
}

void LocalAdMediationService::Step(double unscaledDeltaTime)
{
    // Deferred answers run last, so an advertisement shown from a load callback gets its first
    // elapsed time in the next Step.
    StepShowing(unscaledDeltaTime);
    StepBannerClicks();
    deferred_.Step(unscaledDeltaTime);
}

AdInfo LocalAdMediationService::InfoFor(AdKind kind, const std::string& adUnitId, const std::string& placement)
{
    return AdInfo{adUnitId, Settings(kind).networkName, placement, 0.0};
}

void LocalAdMediationService::StepShowing(double unscaledDeltaTime)
{
    if (!showing_ || !showing_->placeholder) {
        return;
    }
    if (Input::UnblankedPointerDown()) {
        Callbacks(showing_->kind).onClicked.Raise(showing_->info);
        // The click handler may call back into this service, so showing_ is tested again before it
        // is used.
        if (!showing_) {
            return;
        }
    }
    // With a duration of 2.5 and steps of 1.0, the remaining time goes 1.5, 0.5, -0.5 and the
    // third step finishes it.
    showing_->elapsed += unscaledDeltaTime;
    showing_->placeholder->ShowRemaining(showing_->duration - showing_->elapsed);
    if (showing_->elapsed >= showing_->duration) {
        Finish();
    }
}

// A stuck advertisement only closes its placeholder; the caller is never told it ended.
void LocalAdMediationService::Finish()
{
    showing_->placeholder.reset();
    if (Settings(showing_->kind).stuck) {
        return;
    }
    // Moved out and reset before any callback, so a handler that shows the next advertisement
    // fills an empty showing_ and ended stays valid for the callbacks still to come.
    const Showing ended = std::move(*showing_);
    showing_.reset();
    AdCallbacks& callbacks = Callbacks(ended.kind);
    if (ended.kind == AdKind::Rewarded && Settings(AdKind::Rewarded).rewards) {
        callbacks.onRewardReceived.Raise(ended.info);
    }
    callbacks.onHidden.Raise(ended.info);
}

void LocalAdMediationService::StepBannerClicks()
{
    const std::optional<Vector2> press = Input::UnblankedPointerDown();
    if (!press || PlaceholderOpen()) {
        return;
    }
    for (const auto& [adUnitId, banner] : banners_) {
        // The layout is shared by all units, so one press reports a click for every visible banner
        // whose strip it hits.
        if (banner.strip && banner.strip->Visible() && Contains(AdBannerStrip::Layout(), *press)) {
            Callbacks(AdKind::Banner).onClicked.Raise(InfoFor(AdKind::Banner, adUnitId));
        }
    }
}

} // namespace engine
