#pragma once

#include "engine/ui/BaseEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

// Once a frame, while the object is selected.
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

} // namespace engine
