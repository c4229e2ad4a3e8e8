#pragma once

#include "engine/core/Event.h"
#include "engine/platform/AdInfo.h"

namespace engine {

// The callbacks of one kind of advertisement. The service raises them on the main thread,
// in a frame after the call they answer.
struct AdCallbacks {
    Event<const AdInfo&> onLoaded;
    Event<const AdInfo&> onLoadFailed;
    Event<const AdInfo&> onDisplayFailed;
    Event<const AdInfo&> onHidden;
    Event<const AdInfo&> onClicked;
    Event<const AdInfo&> onRevenuePaid;
    // Rewarded advertisements only.
    Event<const AdInfo&> onRewardReceived;
};

} // namespace engine
