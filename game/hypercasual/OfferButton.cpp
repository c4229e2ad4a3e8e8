/*
 * Turns pointer events into at most one kind of trigger, the press or the click, and passes both
 * through Fire. Fire drops the request unless the button is ready, then plays the sound and calls
 * the derived class's InvokeOnFire. Drags are tracked to hold back clicks and are forwarded to
 * optional callbacks.
 */
#include "game/hypercasual/OfferButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/hypercasual/SoundManager.h"

namespace Vornik::HyperCasual {

// This is not an override of Fields, so a derived class has to call it from its own.
void OfferButton::OfferFields(engine::FieldVisitor& v)
{
    v.Field("soundName", soundName);
    v.Field("inactiveColorTint", inactiveColorTint);
    v.Field("baseImage", baseImage);
    v.Field("loadingIcon", loadingIcon);
    v.Field("useClick", useClick);
}

void OfferButton::EnableClick(DragCallback beginDrag, DragCallback endDrag)
{
    onBeginDrag = std::move(beginDrag);
    onEndDrag = std::move(endDrag);
    useClick = true;
}

void OfferButton::Fire()
{
    if (Pressed || loading || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    if (!soundName.empty() && soundManager) {
        soundManager->PlaySe(soundName);
    }
    InvokeOnFire();
}

void OfferButton::OnPointerDown(engine::PointerEventData&)
{
    if (!useClick) {
        Fire();
    }
}

void OfferButton::OnPointerClick(engine::PointerEventData&)
{
    // MultiPointerInputModule sends the click before the end drag, so dragging is still set when a
    // drag is released over the button.
    if (useClick && !dragging) {
        Fire();
    }
}

void OfferButton::OnBeginDrag(engine::PointerEventData& eventData)
{
    dragging = true;
    if (onBeginDrag) {
        onBeginDrag(eventData);
    }
}

void OfferButton::OnEndDrag(engine::PointerEventData& eventData)
{
    dragging = false;
    if (onEndDrag) {
        onEndDrag(eventData);
    }
}

void OfferButton::ShowLoadingIcon(bool shown)
{
    if (engine::ui::Image* icon = loadingIcon.Get()) {
        icon->GetGameObject()->SetActive(shown);
    }
}

} // namespace Vornik::HyperCasual
