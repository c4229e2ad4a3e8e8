#pragma once

#include <string>

namespace engine {

// Advertising revenue for the attribution SDK, with the source that reported it.
struct AttributionAdRevenue {
    // The source identifier for revenue reported by the ad mediation SDK.
    static constexpr const char* kSourceAdMediation = "ad_mediation";

    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

} // namespace engine
