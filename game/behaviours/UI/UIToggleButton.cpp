/*
 * Shows the toggle state by swapping the sprite on the button's own target graphic.
 */
#include "game/behaviours/UI/UIToggleButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Utilities {

void UIToggleButton::SetEnabled(bool enabled)
{
    engine::Button* button = Button();
    // The cast gives null for a missing graphic as well as for one that is not an Image, so both
    // cases leave the picture alone.
    auto* image = button ? dynamic_cast<engine::ui::Image*>(button->TargetGraphic()) : nullptr;
    if (image != nullptr) {
        image->SetSprite(enabled ? _onTexture : _offTexture);
    }
}

void UIToggleButton::Fields(engine::FieldVisitor& v)
{
    UIButtonBase::Fields(v);
    v.Field("_onTexture", _onTexture);
    v.Field("_offTexture", _offTexture);
    v.Field("_showOnTexture", _showOnTexture);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::UIToggleButton);
