/*
 * Keeps an anchor object in step with the button's own showing and hiding, and switches a
 * notification badge on its own. Show and Hide do not touch the badge, so its state carries over.
 */
#include "game/progression/UIOpenResourceSelectButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

void UIOpenResourceSelectButton::Show()
{
    UIButtonBase::Show();
    // The base Show runs first; a force-hidden button must not bring up its anchor alone.
    if (!IsForceHidden()) {
        SetActive(_anchor, true);
    }
}

void UIOpenResourceSelectButton::Hide()
{
    UIButtonBase::Hide();
    SetActive(_anchor, false);
}

void UIOpenResourceSelectButton::ShowResourceNotificationBadge() { SetActive(_resourceNotificationBadge, true); }

void UIOpenResourceSelectButton::HideResourceNotificationBadge() { SetActive(_resourceNotificationBadge, false); }

void UIOpenResourceSelectButton::Fields(engine::FieldVisitor& v)
{
    UIButtonBase::Fields(v);
    v.Field("_anchor", _anchor);
    v.Field("_resourceNotificationBadge", _resourceNotificationBadge);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIOpenResourceSelectButton);
