#pragma once

#include <functional>

#include "engine/platform/AttributionAdRevenue.h"
#include "engine/platform/AttributionConfig.h"
#include "engine/platform/AttributionEvent.h"
#include "engine/platform/AttributionRecord.h"

namespace engine {

// The attribution SDK: started once with the app's token, it answers with the install's
// attribution and tracks events and advertising revenue.
class AttributionService {
public:
    using AttributionCallback = std::function<void(const AttributionRecord&)>;

    virtual ~AttributionService() = default;

    virtual void Start(AttributionConfig config) = 0;
    // The current attribution, answered through the callback on the main thread.
    virtual void RequestAttribution(AttributionCallback callback) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;

    // Once a frame, after input.
    virtual void Step(double /*unscaledDeltaTime*/) {}
};

} // namespace engine
