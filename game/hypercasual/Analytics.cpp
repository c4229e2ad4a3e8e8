/*
 * Buffers analytics events and user properties and hands them to the SDK wrapper once it has
 * finished starting. The AddEvent overloads all end in the one that appends to the queue, and
 * every add, property change and frame update then tries to drain it. While there is no wrapper,
 * or it is still initializing, the queue grows; after that, properties go first and events follow
 * in arrival order. Revenue and purchases also go to attribution at once, without waiting for that
 * queue.
 */
#include "game/hypercasual/Analytics.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/hypercasual/AttributionWrapper.h"
#include "game/hypercasual/IAnalyticsSdkWrapper.h"

namespace Vornik::HyperCasual {

namespace {

// Bytes in the UTF-8 sequence that begins with `lead`; 1 for a byte that begins none, which
// is then kept as it stands (the writer downstream replaces it).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    // Leads from 0xF5 up land here too and give 1, because no valid sequence begins with them.
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms and 0x80 to 0xBF are continuation bytes, so
    // they count as single bytes, as ASCII does.
    return lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
}

} // namespace

Analytics::Param::Param(ParamType type, std::int64_t value)
    : Type(type), ValueType(Analytics::ValueType::Int), IntValue(value)
{
}

Analytics::Param::Param(ParamType type, double value)
    : Type(type), ValueType(Analytics::ValueType::Float), FloatValue(value)
{
}

// A missing text becomes an empty one here, so the two cannot be told apart later.
Analytics::Param::Param(ParamType type, const std::optional<std::string>& value)
    : Type(type), ValueType(Analytics::ValueType::String), StringValue(CutToStringLimit(value.value_or("")))
{
}

Analytics::Param::Param(std::optional<std::string> customName, std::int64_t value)
    : Param(ParamType::Custom, value)
{
    // Set in the body because a delegating constructor cannot initialize members of its own.
    CustomName = std::move(customName);
}

Analytics::Param::Param(std::optional<std::string> customName, double value) : Param(ParamType::Custom, value)
{
    CustomName = std::move(customName);
}

Analytics::Param::Param(std::optional<std::string> customName, const std::optional<std::string>& value)
    : Param(ParamType::Custom, value)
{
    CustomName = std::move(customName);
}

Analytics::Analytics(engine::Ref<AttributionWrapper> attributionWrapper)
    : attributionWrapper(std::move(attributionWrapper))
{
}

Analytics::~Analytics() = default;

void Analytics::SetAnalyticsSdkWrapper(std::shared_ptr<IAnalyticsSdkWrapper> wrapper)
{
    analyticsSdkWrapper = std::move(wrapper);
}

void Analytics::ManualUpdate()
{
    TrySend();
}

void Analytics::AddEvent(EventType eventType, Params parameters)
{
    AddEvent(eventType, std::nullopt, std::move(parameters));
}

void Analytics::AddEvent(const std::optional<std::string>& customEventName, Params parameters)
{
    AddEvent(EventType::Custom, customEventName, std::move(parameters));
}

void Analytics::AddEvent(EventType eventType, const std::optional<std::string>& customEventName, Params parameters)
{
    // The name is kept for Custom events only; other types get theirs from the event type when
    // sent. Queueing before TrySend keeps a new event behind those already waiting.
    eventQueue.push_back(Event{eventType, eventType == EventType::Custom ? customEventName : std::nullopt,
                               std::move(parameters)});
    TrySend();
}

void Analytics::AddErrorEvent(const std::string& message)
{
    AddEvent("vq_error", std::vector<Param>{Param("arg", message)});
}

void Analytics::AddRevenueEvent(const std::string& userPlacement, double revenue, const std::string& networkName,
                                const std::string& adUnitId, const std::string& sdkPlacement)
{
    AddEvent("vq_revenue", std::vector<Param>{Param("placement", userPlacement), Param("revenue", revenue)});
    // Skipped when the attribution wrapper is not set or no longer exists; the analytics event has
    // been queued either way.
    if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
        wrapper->SendAdRevenueEvent(revenue, networkName, adUnitId, sdkPlacement);
    }
}

void Analytics::AddPurchaseEvent(const Store::Item& item)
{
    AddEvent("vq_purchase", std::vector<Param>{Param("id", item.id), Param("price", item.localizedPrice),
                                               Param("currency", item.currencyCode)});
    if (AttributionWrapper* wrapper = attributionWrapper.Get()) {
        wrapper->SendPurchaseEvent(item.localizedPrice, item.currencyCode);
    }
    char price[32];
    // The shortest round-trip form of a double needs at most 24 characters, so 32 is enough.
    // to_chars writes no terminator, which is why the string is built from both ends of the range.
    const char* end = std::to_chars(price, price + sizeof price, item.localizedPrice).ptr;
    engine::Log::Message("PurchaseEvent: " + item.id + " " + std::string(static_cast<const char*>(price), end) + " " + item.currencyCode + " " +
                         item.priceString);
}

void Analytics::SetUserProperty(UserProperty pairs)
{
    // Properties are handed over once. A call made after that replaces the stored pairs but sends
    // nothing, so set them before the wrapper finishes starting.
    userProperty = std::move(pairs);
    TrySend();
}

std::string Analytics::CutToStringLimit(const std::string& text)
{
    std::size_t units = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        // The clamp keeps a sequence cut off at the end of the text from pushing the position past
        // it: a lone final 0xE3 claims 3 bytes but counts as 1.
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[end])), text.size() - end);
        // Four UTF-8 bytes are a character outside the basic plane: a surrogate pair.
        const std::size_t characterUnits = length == 4 ? 2 : 1;
        // Stops before a character that does not fit whole. With 98 units used, an emoji of 2
        // units would make 100, so the cut falls at 98 rather than splitting the pair at 99.
        if (units + characterUnits > Param::kMaxStringUnits) {
            break;
        }
        units += characterUnits;
        end += length;
    }
    return text.substr(0, end);
}

// Reads Initializing before Ready: the check publishes Ready first.
void Analytics::TrySend()
{
    if (!analyticsSdkWrapper || analyticsSdkWrapper->Initializing()) {
        return;
    }
    const bool ready = analyticsSdkWrapper->Ready();
    if (!userPropertySent && userProperty) {
        if (ready) {
            analyticsSdkWrapper->SendUserProperty(*userProperty);
        }
        // Marked as sent even when the wrapper is not ready, so the properties are dropped for
        // good, just as the events below are.
        userPropertySent = true;
    }
    while (!eventQueue.empty()) {
        const Event event = std::move(eventQueue.front());
        // Removed before sending, so an event added from inside SendEvent would find the queue
        // consistent and this event no longer in it.
        eventQueue.pop_front();
        if (ready) {
            analyticsSdkWrapper->SendEvent(event);
        }
    }
}

} // namespace Vornik::HyperCasual
