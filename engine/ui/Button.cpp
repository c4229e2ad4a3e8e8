#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) {
        onClick.Raise();
    }
}

} // namespace engine
