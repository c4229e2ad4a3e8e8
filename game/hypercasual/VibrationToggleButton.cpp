/*
 * Turns one button and its icon into a two-state switch. ManualStart sets the first state and
 * subscribes the click; each click then flips the state, raises Clicked and redraws the icon.
 * Nothing here drives the vibrator: the owner reads the result.
 */
#include "game/hypercasual/VibrationToggleButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Vornik::HyperCasual {

void VibrationToggleButton::Fields(engine::FieldVisitor& v)
{
    v.Field("button", button);
    v.Field("icon", icon);
    v.Field("onSprite", onSprite);
    v.Field("offSprite", offSprite);
}

void VibrationToggleButton::ManualStart(bool supported, bool isOn)
{
    engine::Button* target = button.Get();
    if (!supported) {
        if (target != nullptr) {
            target->GetGameObject()->SetActive(false);
        }
        // Leaves before the subscription, so the hidden button has no click handler.
        return;
    }
    this->isOn = isOn;
    if (target != nullptr) {
        target->onClick.Subscribe(this, &VibrationToggleButton::OnClick);
    }
    ShowState();
}

void VibrationToggleButton::OnClick()
{
    // Two clicks before a ResetClicked leave Clicked true with the state unchanged.
    Clicked = true;
    isOn = !isOn;
    ShowState();
}

void VibrationToggleButton::ShowState()
{
    if (engine::ui::Image* image = icon.Get()) {
        image->SetSprite(isOn ? onSprite : offSprite);
    }
}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::VibrationToggleButton);
