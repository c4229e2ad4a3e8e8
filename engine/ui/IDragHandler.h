#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

// Each move of the pointer while dragging.
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
