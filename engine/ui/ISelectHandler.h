#pragma once

#include "engine/ui/BaseEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

// The object became the selected one.
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

} // namespace engine
