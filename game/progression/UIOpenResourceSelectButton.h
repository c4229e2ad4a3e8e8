#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/behaviours/UI/UIButtonBase.h"

namespace Game {

// A tool-bar button that opens a selection window, with its visuals and a "new item" badge.
class UIOpenResourceSelectButton : public Utilities::UIButtonBase {
public:
    // The visuals show too, unless the button is force-hidden.
    void Show() override;
    void Hide() override;
    void ShowResourceNotificationBadge();
    void HideResourceNotificationBadge();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::GameObject> _anchor;
    engine::Ref<engine::GameObject> _resourceNotificationBadge;
};

} // namespace Game
