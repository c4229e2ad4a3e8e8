#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/RandomGenerator.h"
#include "engine/platform/AdBannerStrip.h"
#include "engine/platform/AdMediationService.h"
#include "engine/platform/AdPlaceholder.h"
#include "engine/platform/CallCounter.h"
#include "engine/platform/DeferredCalls.h"
#include "engine/platform/LocalAdSettings.h"

namespace engine {

// The ad mediation service where there is no SDK: loads answer after a delay, a full-screen
// advertisement is a placeholder that takes the input until it closes, the banner a coloured
// strip. A press on either reports clicked. Revenue is paid at show; at the end the reward,
// then hidden, in one frame. Tests change the settings to script no fill, failures, slow
// loads and stuck advertisements.
class LocalAdMediationService final : public AdMediationService {
public:
    LocalAdMediationService();

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string CountryCode() const override { return countryCode; }

    void CreateBanner(const std::string& adUnitId) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    Rect BannerLayout(const std::string& adUnitId) const override;

    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void Show(AdKind kind, const std::string& adUnitId, const std::string& placement,
              const std::string& customData) override;

    void ShowMediationDebugger() override;
    void ShowCreativeDebugger() override;

    void Step(double unscaledDeltaTime) override;

    LocalAdSettings& Settings(AdKind kind) { return settings_[static_cast<std::size_t>(kind)]; }
    // Calls by operation name; loads and shows by name and kind ("LoadInterstitial", "ShowRewarded").
    const CallCounter& Counter() const { return counter_; }
    // A full-screen advertisement shows (its placeholder may already have closed when stuck;
    // the next show then replaces it).
    bool ShowingFullScreen() const { return showing_.has_value(); }
    bool PlaceholderOpen() const { return showing_ && showing_->placeholder != nullptr; }
    bool BannerVisible(const std::string& adUnitId) const;

    bool initializeThrows = false;
    bool initializeNeverFinishes = false;
    std::string countryCode;

private:
    struct Showing {
        AdKind kind;
        AdInfo info;
        double duration = 0.0;
        double elapsed = 0.0;
        std::unique_ptr<AdPlaceholder> placeholder;
    };
    struct Banner {
        Color color = Color::black;
        std::unique_ptr<AdBannerStrip> strip;
        bool shown = false;
    };

    AdInfo InfoFor(AdKind kind, const std::string& adUnitId, const std::string& placement = {});
    void StepShowing(double unscaledDeltaTime);
    void Finish();
    void StepBannerClicks();
    std::map<std::string, bool>& Ready(AdKind kind) { return ready_[static_cast<std::size_t>(kind)]; }

    std::array<LocalAdSettings, 3> settings_;
    std::array<std::map<std::string, bool>, 3> ready_;
    std::map<std::string, Banner> banners_;
    std::optional<Showing> showing_;
    bool initialized_ = false;
    DeferredCalls deferred_;
    CallCounter counter_;
    RandomGenerator random_;
};

} // namespace engine
