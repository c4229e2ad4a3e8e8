#pragma once

#include <string>

namespace engine {

// How the local ad mediation service behaves for one kind of advertisement.
struct LocalAdSettings {
    // Unscaled seconds from a load (or a banner's creation) to its answer.
    double loadDelay = 1.0;
    // Without fill every load reports load-failed.
    bool fill = true;
    bool displayFails = false;
    // How long a full-screen advertisement shows, drawn from this range: shorter than the
    // kit's emergency wait.
    double displayMinSeconds = 2.0;
    double displayMaxSeconds = 3.0;
    // Rewarded: whether watching to the end earns the reward.
    bool rewards = true;
    // Never reports hidden: the placeholder closes after its display time, but the
    // advertisement stays open as far as the caller knows.
    bool stuck = false;
    double revenuePerImpression = 0.0005;
    std::string networkName = "Local";
};

} // namespace engine
