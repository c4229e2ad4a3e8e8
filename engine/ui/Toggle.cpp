/*
 * Holds an on/off value and mirrors it in the alpha of a graphic's tint. Clicks and both setters
 * go through Set, which stores the value, updates the graphic and then raises the event, so
 * handlers see the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

PENMARROW_REGISTER_COMPONENT(engine::Toggle);

namespace engine {

void Toggle::Fields(FieldVisitor& v)
{
    Selectable::Fields(v);
    v.Field("isOn", isOn_);
    v.Field("graphic", graphic_);
}

void Toggle::SetGraphic(Graphic* graphic)
{
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    // Fields writes isOn_ and graphic_ without going through Set, so the graphic is brought into
    // line here.
    ShowGraphic();
}

void Toggle::Set(bool isOn, bool notify)
{
    // Also stops a handler that sets the same value again from recursing.
    if (isOn_ == isOn) {
        return;
    }
    isOn_ = isOn;
    ShowGraphic();
    if (notify) {
        onValueChanged.Raise(isOn_);
    }
}

void Toggle::ShowGraphic() const
{
    if (Graphic* graphic = GetGraphic()) {
        Color tint = graphic->Tint();
        tint.a = isOn_ ? 1.0f : 0.0f;
        graphic->SetTint(tint);
    }
}

} // namespace engine
