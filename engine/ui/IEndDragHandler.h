#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

// The press of a drag was released.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
