/*
 * Filters pointer clicks down to onClick, checking the state at click time, so a button disabled
 * since the press raises nothing.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"

PENMARROW_REGISTER_COMPONENT(engine::Button);

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) {
        onClick.Raise();
    }
}

} // namespace engine
