/*
 * Shows a setting's state by swapping the sprite of an icon that is separate from the button's
 * target graphic.
 */
#include "game/behaviours/UI/UISettingButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Utilities {

void UISettingButton::SetEnabled(bool enabled)
{
    if (_iconImage) {
        _iconImage->SetSprite(enabled ? _onTexture : _offTexture);
    }
}

void UISettingButton::Fields(engine::FieldVisitor& v)
{
    // Visits _button and _forceHidden, which are private to the base and would be left out without
    // this call.
    UIButtonBase::Fields(v);
    v.Field("_iconImage", _iconImage);
    v.Field("_onTexture", _onTexture);
    v.Field("_offTexture", _offTexture);
    v.Field("_onText", _onText);
    v.Field("_offText", _offText);
    v.Field("_previewValue", _previewValue);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::UISettingButton);
