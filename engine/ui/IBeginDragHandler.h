#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

// The pointer moved past the drag threshold while pressed.
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
