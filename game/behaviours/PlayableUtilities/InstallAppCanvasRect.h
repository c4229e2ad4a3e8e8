#pragma once

#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/behaviours/UI/UIControllerBase.h"

namespace PlayableUtilities {

// The playable edition's full-screen install overlay: a press anywhere on it hands the player
// over to the store.
class InstallAppCanvasRect : public Utilities::UIControllerBase,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    void Show() override;
    void Hide() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override {}
};

} // namespace PlayableUtilities
