#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

// A press and a release over the same object, with no drag in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace engine
