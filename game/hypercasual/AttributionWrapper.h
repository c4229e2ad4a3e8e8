#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/AttributionEvent.h"
#include "engine/platform/AttributionRecord.h"
#include "game/hypercasual/AdKeys.h"

namespace Vornik::HyperCasual {

// Starts the attribution SDK with the product's app token, keeps the install's attribution
// and sends the SDK's events: the start event, engagement and level events by token,
// purchases and advertising revenue.
class AttributionWrapper : public engine::Behaviour {
public:
    struct AttributionInfo {
        std::optional<std::string> AdId;
        std::optional<std::string> Network;
        std::optional<std::string> AdGroup;
        std::optional<std::string> Campaign;
        std::optional<std::string> Creative;
        std::optional<std::string> ClickLabel;
        std::optional<std::string> TrackerName;
        std::optional<std::string> TrackerToken;
        std::optional<std::string> CostType;
        std::optional<double> CostAmount;
        std::optional<std::string> CostCurrency;
        std::optional<std::string> FbInstallReferrer;

        // "[AttributeionInfo]" and one "\t<Field>: <value>" line a field; no cost reads 0.
        std::string ToString() const;
    };

    // None until the first attribution arrives; each later one replaces it.
    std::optional<AttributionInfo> Attribution;

    void ManualStart();
    void CheckNewAttStatus();
    void OnAdSdkInitialized();
    void OnAttributionChanged(const engine::AttributionRecord& attribution);

    // Nothing for a token that is none or empty.
    void SendEvent(const std::optional<std::string>& token);
    void SendEvent(const engine::AttributionEvent& event);
    virtual void OnUpdateEngagement();
    void OnLevelStart();
    void OnLevelEnd(bool justLooped);
    void SendPurchaseEvent(double revenue, const std::string& currencyCode);
    void SendAdRevenueEvent(double revenue, const std::string& networkName, const std::string& adUnitId,
                            const std::string& placement);

private:
    // Calls back into this wrapper while it lives.
    std::function<void(const engine::AttributionRecord&)> AttributionCallback();
    std::optional<std::string> Key(std::optional<std::string> (AdKeys::*getter)() const) const;

    std::unique_ptr<AdKeys> adKeys;
};

} // namespace Vornik::HyperCasual
