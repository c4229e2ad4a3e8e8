#pragma once

#include <optional>
#include <vector>

#include "engine/platform/AttributionService.h"
#include "engine/platform/CallCounter.h"
#include "engine/platform/DeferredCalls.h"

namespace engine {

// The attribution service where there is no SDK: every install is organic. After the start
// and after each request, one record comes the next frame (tracker name and network
// "Organic", the rest empty, no cost); without an app token nothing answers. Events without
// a token are refused with a warning; what is tracked is kept for tests.
class LocalAttributionService final : public AttributionService {
public:
    void Start(AttributionConfig config) override;
    void RequestAttribution(AttributionCallback callback) override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& revenue) override;
    void Step(double unscaledDeltaTime) override;

    const std::optional<AttributionConfig>& Config() const { return config_; }
    const std::vector<AttributionEvent>& TrackedEvents() const { return events_; }
    const std::vector<AttributionAdRevenue>& TrackedRevenues() const { return revenues_; }
    const CallCounter& Counter() const { return counter_; }

    static AttributionRecord Organic();

private:
    bool Answers() const;
    void AnswerNextFrame(AttributionCallback callback);

    std::optional<AttributionConfig> config_;
    std::vector<AttributionEvent> events_;
    std::vector<AttributionAdRevenue> revenues_;
    DeferredCalls deferred_;
    CallCounter counter_;
};

} // namespace engine
