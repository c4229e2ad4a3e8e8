#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/hypercasual/Store.h"

namespace Vornik::HyperCasual {

class AttributionWrapper;
class IAnalyticsSdkWrapper;

// The kit's analytics front. Events and the user properties queue here until the analytics
// SDK wrapper exists and has finished its start-up check; then they are handed over in order
// (or dropped when the wrapper is not ready). Advertising revenue also goes to the
// attribution wrapper. Main thread only.
class Analytics : public engine::Object {
public:
    enum class EventType { AppOpen = 0, LevelStart = 1, LevelEnd = 2, Custom = 3 };
    enum class ParamType { LevelName = 0, Index = 1, Custom = 2 };
    enum class ValueType { Int = 0, Float = 1, String = 2 };

    // One typed parameter. Text values are cut to 99 UTF-16 units, never inside a character.
    struct Param {
        static constexpr std::size_t kMaxStringUnits = 99;

        Param(ParamType type, std::int64_t value);
        Param(ParamType type, double value);
        Param(ParamType type, const std::optional<std::string>& value);
        Param(std::optional<std::string> customName, std::int64_t value);
        Param(std::optional<std::string> customName, double value);
        Param(std::optional<std::string> customName, const std::optional<std::string>& value);

        ParamType Type;
        Analytics::ValueType ValueType;
        std::optional<std::string> CustomName;
        std::int64_t IntValue = 0;
        double FloatValue = 0.0;
        std::string StringValue;
    };

    using Params = std::optional<std::vector<Param>>;

    struct Event {
        EventType Type;
        std::optional<std::string> CustomName;
        Params Parameters;
    };

    struct UserProperty {
        std::optional<std::vector<std::pair<std::string, std::string>>> Pairs;
    };

    explicit Analytics(engine::Ref<AttributionWrapper> attributionWrapper);
    ~Analytics() override;

    void SetAnalyticsSdkWrapper(std::shared_ptr<IAnalyticsSdkWrapper> wrapper);
    void ManualUpdate();

    void AddEvent(EventType eventType, Params parameters = std::nullopt);
    void AddEvent(const std::optional<std::string>& customEventName, Params parameters = std::nullopt);
    void AddEvent(EventType eventType, const std::optional<std::string>& customEventName, Params parameters);
    void AddErrorEvent(const std::string& message);
    void AddRevenueEvent(const std::string& userPlacement, double revenue, const std::string& networkName,
                         const std::string& adUnitId, const std::string& sdkPlacement);
    // "vq_purchase", then the purchase to attribution, then a log line.
    void AddPurchaseEvent(const Store::Item& item);
    void SetUserProperty(UserProperty pairs);

    // The first units of the text, at most kMaxStringUnits UTF-16 units of whole characters.
    static std::string CutToStringLimit(const std::string& text);

private:
    void TrySend();

    std::deque<Event> eventQueue;
    std::optional<UserProperty> userProperty;
    bool userPropertySent = false;
    engine::Ref<AttributionWrapper> attributionWrapper;
    std::shared_ptr<IAnalyticsSdkWrapper> analyticsSdkWrapper;
};

} // namespace Vornik::HyperCasual
