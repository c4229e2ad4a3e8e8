#pragma once

#include "engine/ui/BaseEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

// The object stopped being the selected one.
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

} // namespace engine
