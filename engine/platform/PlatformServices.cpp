/*
 * Holds one process-wide slot per device service and hands the services out by reference. An
 * accessor fills an empty slot with the local implementation on first use; a setter puts another
 * in its place, destroying the one before. Step advances the services that have timed work, and
 * Reset empties the slots so that the accessors start afresh.
 */
#include "engine/platform/PlatformServices.h"

#include <utility>

#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/LocalAttributionService.h"
#include "engine/platform/LocalInAppReviewService.h"
#include "engine/platform/LocalPlayableRuntime.h"
#include "engine/platform/LocalVibrationService.h"

namespace engine {

namespace {

struct Services {
    std::unique_ptr<AdMediationService> ads;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<InAppReviewService> review;
    std::unique_ptr<VibrationService> vibration;
    std::unique_ptr<PlayableRuntime> playable;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Services& Current()
{
    static Services services;
    return services;
}

// The local implementation until one is set.
template <class Local, class Interface>
Interface& OrLocal(std::unique_ptr<Interface>& service)
{
    // An empty slot is the one sign that nothing is set, so passing null to a setter brings the
    // local implementation back at the next access.
    if (!service) {
        service = std::make_unique<Local>();
    }
    return *service;
}

} // namespace

AdMediationService& PlatformServices::Ads() { return OrLocal<LocalAdMediationService>(Current().ads); }
AnalyticsService& PlatformServices::Analytics() { return OrLocal<LocalAnalyticsService>(Current().analytics); }
AttributionService& PlatformServices::Attribution() { return OrLocal<LocalAttributionService>(Current().attribution); }
InAppReviewService& PlatformServices::Review() { return OrLocal<LocalInAppReviewService>(Current().review); }
VibrationService& PlatformServices::Vibration() { return OrLocal<LocalVibrationService>(Current().vibration); }
PlayableRuntime& PlatformServices::Playable() { return OrLocal<LocalPlayableRuntime>(Current().playable); }

// As with the other setters, the previous service is destroyed here, and references taken from the
// accessor before no longer hold.
void PlatformServices::SetAds(std::unique_ptr<AdMediationService> service) { Current().ads = std::move(service); }
void PlatformServices::SetAnalytics(std::unique_ptr<AnalyticsService> service)
{
    Current().analytics = std::move(service);
}
void PlatformServices::SetAttribution(std::unique_ptr<AttributionService> service)
{
    Current().attribution = std::move(service);
}
void PlatformServices::SetReview(std::unique_ptr<InAppReviewService> service) { Current().review = std::move(service); }
void PlatformServices::SetVibration(std::unique_ptr<VibrationService> service)
{
    Current().vibration = std::move(service);
}
void PlatformServices::SetPlayable(std::unique_ptr<PlayableRuntime> service)
{
    Current().playable = std::move(service);
}

// Only services that exist are stepped: one nobody has asked for yet owes nothing.
void PlatformServices::Step(double unscaledDeltaTime)
{
    // The slots are read directly, because going through the accessors would create the missing
    // services. Vibration and the playable runtime are not stepped.
    Services& services = Current();
    if (services.ads) {
        services.ads->Step(unscaledDeltaTime);
    }
    if (services.analytics) {
        services.analytics->Step(unscaledDeltaTime);
    }
    if (services.attribution) {
        services.attribution->Step(unscaledDeltaTime);
    }
    if (services.review) {
        services.review->Step(unscaledDeltaTime);
    }
}

// Destroys the services held, so references must be fetched again afterwards.
void PlatformServices::Reset() { Current() = Services{}; }

} // namespace engine
