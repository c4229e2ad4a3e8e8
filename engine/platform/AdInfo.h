#pragma once

#include <string>

namespace engine {

// What the ad mediation service reports with its callbacks.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    // For one paid impression, in US dollars; 0 in callbacks that carry none.
    double revenue = 0.0;
};

} // namespace engine
