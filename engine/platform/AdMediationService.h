#pragma once

#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/platform/AdCallbacks.h"
#include "engine/platform/AdKind.h"

namespace engine {

// The ad mediation SDK: a banner and full-screen interstitial and rewarded advertisements,
// each by ad-unit id. Every callback comes on the main thread, never inside a call.
class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    // May throw when the SDK cannot start.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The device country of the SDK's configuration; empty when unknown.
    virtual std::string CountryCode() const = 0;

    // The banner stands at the bottom centre of the screen; it loads once created and shows
    // only when asked.
    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // In screen pixels, origin at the bottom left; empty for a banner not created.
    virtual Rect BannerLayout(const std::string& adUnitId) const = 0;

    // Interstitial and rewarded advertisements.
    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void Show(AdKind kind, const std::string& adUnitId, const std::string& placement,
                      const std::string& customData) = 0;

    virtual void ShowMediationDebugger() = 0;
    virtual void ShowCreativeDebugger() = 0;

    // Once a frame, after input: delivers what is due.
    virtual void Step(double unscaledDeltaTime) = 0;

    AdCallbacks& Callbacks(AdKind kind) { return callbacks_[static_cast<std::size_t>(kind)]; }

private:
    std::array<AdCallbacks, 3> callbacks_;
};

} // namespace engine
