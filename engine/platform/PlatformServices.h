#pragma once

#include <memory>

#include "engine/platform/AdMediationService.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/InAppReviewService.h"
#include "engine/platform/PlayableRuntime.h"
#include "engine/platform/VibrationService.h"

namespace engine {

// The device services the game assumes, each behind its interface. Where no SDK is bound, a
// local implementation stands in (the default); tests configure it or put another in its
// place. The application steps them once a frame after input, and every callback runs then,
// on the main thread, in a later frame than the call it answers.
class PlatformServices {
public:
    static AdMediationService& Ads();
    static AnalyticsService& Analytics();
    static AttributionService& Attribution();
    static InAppReviewService& Review();
    static VibrationService& Vibration();
    static PlayableRuntime& Playable();

    static void SetAds(std::unique_ptr<AdMediationService> service);
    static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    static void SetAttribution(std::unique_ptr<AttributionService> service);
    static void SetReview(std::unique_ptr<InAppReviewService> service);
    static void SetVibration(std::unique_ptr<VibrationService> service);
    static void SetPlayable(std::unique_ptr<PlayableRuntime> service);

    // Delivers what is due; delays count unscaled time.
    static void Step(double unscaledDeltaTime);
    // Fresh local services everywhere, their screen layers gone (between runs and tests).
    static void Reset();
};

} // namespace engine
