/*
 * Links the kit to the attribution SDK in both directions. ManualStart has to come first: it
 * creates the keys, starts the SDK and sends the session start event, and the later events take
 * their tokens from those keys. Level and engagement events pass through a token test before they
 * are tracked, while purchases and advertising revenue go straight to the SDK. Attribution data
 * comes back through one callback, whether the SDK reports a change or CheckNewAttStatus asks for
 * it.
 */
#include "game/hypercasual/AttributionWrapper.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/AttributionAdRevenue.h"
#include "engine/platform/PlatformServices.h"

namespace Vornik::HyperCasual {

namespace {

void AppendLine(std::ostringstream& text, const char* field, const std::optional<std::string>& value)
{
    // A missing value still gets its line, with nothing after the colon, so the layout of the log
    // stays the same.
    text << '\t' << field << ": " << value.value_or("") << '\n';
}

} // namespace

std::string AttributionWrapper::AttributionInfo::ToString() const
{
    std::ostringstream text;
    text << "[AttributeionInfo]\n";
    AppendLine(text, "AdId", AdId);
    AppendLine(text, "Network", Network);
    AppendLine(text, "AdGroup", AdGroup);
    AppendLine(text, "Campaign", Campaign);
    AppendLine(text, "Creative", Creative);
    AppendLine(text, "ClickLabel", ClickLabel);
    AppendLine(text, "TrackerName", TrackerName);
    AppendLine(text, "TrackerToken", TrackerToken);
    AppendLine(text, "CostType", CostType);
    text << "\tCostAmount: " << CostAmount.value_or(0.0) << '\n';
    AppendLine(text, "CostCurrency", CostCurrency);
    AppendLine(text, "FbInstallReferrer", FbInstallReferrer);
    return text.str();
}

void AttributionWrapper::ManualStart()
{
    // The keys are created first because both the app token and the session start token are read
    // from them.
    adKeys = AdKeys::Instantiate();
    engine::AttributionConfig config;
    config.appToken = adKeys->AttributionAppToken();
    config.environment = engine::AttributionConfig::kEnvironmentProduction;
    config.allowSuppressLogLevel = true;
    // Has to be set before Start, which takes the config by move and leaves nothing here to change
    // afterwards.
    config.onAttributionChanged = AttributionCallback();
    engine::PlatformServices::Attribution().Start(std::move(config));
    SendEvent(adKeys->SessionStartEventToken());
}

void AttributionWrapper::CheckNewAttStatus()
{
    // The answer arrives through the same callback as a change, so it replaces the stored
    // attribution in the same way.
    engine::PlatformServices::Attribution().RequestAttribution(AttributionCallback());
    engine::Log::Message("[AttributionWrapper.CheckNewAttStatus] requested the current attribution");
}

void AttributionWrapper::OnAdSdkInitialized()
{
    CheckNewAttStatus();
}

void AttributionWrapper::OnAttributionChanged(const engine::AttributionRecord& attribution)
{
    // Builds a fresh record in place of the old one, so no value from an earlier attribution
    // survives into the new one.
    AttributionInfo& info = Attribution.emplace();
    info.TrackerToken = attribution.trackerToken;
    info.TrackerName = attribution.trackerName;
    info.Network = attribution.network;
    info.Campaign = attribution.campaign;
    info.AdGroup = attribution.adGroup;
    info.Creative = attribution.creative;
    info.ClickLabel = attribution.clickLabel;
    info.CostType = attribution.costType;
    info.CostAmount = attribution.costAmount;
    info.CostCurrency = attribution.costCurrency;
    info.FbInstallReferrer = attribution.fbInstallReferrer;
    engine::Log::Message(info.ToString());
}

void AttributionWrapper::SendEvent(const std::optional<std::string>& token)
{
    if (AdKeys::IsSet(token)) {
        // The explicit AttributionEvent selects the other overload; it carries no revenue and an
        // empty currency.
        SendEvent(engine::AttributionEvent{token, std::nullopt, {}});
    }
}

void AttributionWrapper::SendEvent(const engine::AttributionEvent& event)
{
    engine::PlatformServices::Attribution().TrackEvent(event);
}

void AttributionWrapper::OnUpdateEngagement()
{
    SendEvent(Key(&AdKeys::EngagementEventToken));
}

void AttributionWrapper::OnLevelStart()
{
    SendEvent(Key(&AdKeys::LevelStartEventToken));
}

void AttributionWrapper::OnLevelEnd(bool justLooped)
{
    SendEvent(Key(&AdKeys::LevelEndEventToken));
    // A looped level sends two events, the level end and then the loop, so loops are included in
    // the count of level ends.
    if (justLooped) {
        SendEvent(Key(&AdKeys::LevelLoopEventToken));
    }
}

// The token is not tested: an event without one is the SDK's to refuse.
void AttributionWrapper::SendPurchaseEvent(double revenue, const std::string& currencyCode)
{
    SendEvent(engine::AttributionEvent{Key(&AdKeys::PurchaseEventToken), revenue, currencyCode});
}

void AttributionWrapper::SendAdRevenueEvent(double revenue, const std::string& networkName,
                                            const std::string& adUnitId, const std::string& placement)
{
    // The currency is fixed, so the caller must pass revenue already in US dollars.
    engine::PlatformServices::Attribution().TrackAdRevenue(engine::AttributionAdRevenue{
        engine::AttributionAdRevenue::kSourceAdMediation, revenue, "USD", networkName, adUnitId, placement});
}

std::function<void(const engine::AttributionRecord&)> AttributionWrapper::AttributionCallback()
{
    // Holds a Ref instead of the bare this pointer, because the SDK may call back long after this
    // returns. Once the wrapper is gone, Get gives null and the attribution is ignored.
    return [self = engine::Ref<AttributionWrapper>(this)](const engine::AttributionRecord& attribution) {
        if (AttributionWrapper* wrapper = self.Get()) {
            wrapper->OnAttributionChanged(attribution);
        }
    };
}

// Before ManualStart there are no keys, and every token reads none.
std::optional<std::string> AttributionWrapper::Key(std::optional<std::string> (AdKeys::*getter)() const) const
{
    // get() is needed because unique_ptr offers no ->* operator for calling through a member
    // pointer.
    return adKeys ? (adKeys.get()->*getter)() : std::nullopt;
}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::AttributionWrapper);
