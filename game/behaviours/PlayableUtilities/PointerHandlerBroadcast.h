#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace PlayableUtilities {

// Republishes a press on its rectangle as an event.
class PointerHandlerBroadcast : public engine::Behaviour,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
public:
    engine::Event<> OnPointerDownHandler;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override {}
};

} // namespace PlayableUtilities
