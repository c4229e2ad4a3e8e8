#pragma once

#include <optional>
#include <string>

namespace engine {

// What the attribution SDK knows of how this install came about.
struct AttributionRecord {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adGroup;
    std::string creative;
    std::string clickLabel;
    std::string costType;
    std::optional<double> costAmount;
    std::string costCurrency;
    std::string fbInstallReferrer;
};

} // namespace engine
