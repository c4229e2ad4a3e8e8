/*
 * Stands in for an attribution SDK by recording what is tracked and answering with a fixed organic
 * record. Start must come first, because requests are answered only once a config with an app
 * token is stored, and Step delivers the queued answers.
 */
#include "engine/platform/LocalAttributionService.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void LocalAttributionService::Start(AttributionConfig config)
{
    counter_.Count("Start");
    config_ = std::move(config);
    if (!Answers()) {
        Log::Warning("[LocalAttributionService] started without an app token: no attribution will come");
        return;
    }
    AnswerNextFrame(config_->onAttributionChanged);
}

void LocalAttributionService::RequestAttribution(AttributionCallback callback)
{
    counter_.Count("RequestAttribution");
    // Otherwise the callback is dropped and never called, so callers must not wait on it.
    if (Answers()) {
        AnswerNextFrame(std::move(callback));
    }
}

void LocalAttributionService::TrackEvent(const AttributionEvent& event)
{
    counter_.Count("TrackEvent");
    // Refused events are still counted but do not appear in TrackedEvents().
    if (!event.token || event.token->empty()) {
        Log::Warning("[LocalAttributionService] an event without a token is refused");
        return;
    }
    events_.push_back(event);
}

void LocalAttributionService::TrackAdRevenue(const AttributionAdRevenue& revenue)
{
    counter_.Count("TrackAdRevenue");
    revenues_.push_back(revenue);
}

void LocalAttributionService::Step(double unscaledDeltaTime)
{
    deferred_.Step(unscaledDeltaTime);
}

AttributionRecord LocalAttributionService::Organic()
{
    AttributionRecord record;
    record.trackerName = "Organic";
    record.network = "Organic";
    return record;
}

bool LocalAttributionService::Answers() const
{
    // The config is tested first because it is empty until Start.
    return config_ && config_->appToken && !config_->appToken->empty();
}

void LocalAttributionService::AnswerNextFrame(AttributionCallback callback)
{
    // An empty callback queues nothing, so a config may leave onAttributionChanged unset.
    if (callback) {
        deferred_.After(0.0, [callback = std::move(callback)] { callback(Organic()); });
    }
}

} // namespace engine
