#pragma once

#include <optional>
#include <string>

#include "game/hypercasual/AdKeys.h"

// The product's advertisement unit ids and attribution token. The values here are
// placeholders of the right form; a product build puts its own in their place.
class AdKeysPenmarrow : public Vornik::AdKeys {
public:
    std::optional<std::string> InterstitialAdUnitId() const override { return "3f9a1c07d2e84b65"; }
    std::optional<std::string> RewardedAdUnitId() const override { return "8b2e6d40a1f3c957"; }
    std::optional<std::string> BannerAdUnitId() const override { return "c41d7e92b5a0f368"; }
    std::optional<std::string> AttributionAppToken() const override { return "p3nm4rr0wk1t"; }
    std::optional<std::string> EngagementEventToken() const override { return ""; }
    std::optional<std::string> LevelEndEventToken() const override { return ""; }
    std::optional<std::string> LevelLoopEventToken() const override { return ""; }
    std::optional<std::string> LevelStartEventToken() const override { return ""; }
};
