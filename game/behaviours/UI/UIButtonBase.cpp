/*
 * Carries a click from the toolkit's callback to the owner's step. The callback sets a latch,
 * ManualUpdate passes the latch to the watcher and clears it, and IsClicked reads the watcher.
 * Initialize must run first, because it subscribes to the button and creates the watcher; until
 * then ManualUpdate does nothing.
 */
#include "game/behaviours/UI/UIButtonBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Utilities {

void UIButtonBase::Awake() { ReportUnsetField(*this, _button, "UIButtonBase.Awake", "_button"); }

void UIButtonBase::Initialize()
{
    if (_button) {
        _button->onClick.Subscribe(this, [this] { _isClickedInternal = true; });
    }
    ResetState();
}

void UIButtonBase::ManualUpdate()
{
    if (!_clickedFlagWatcher) {
        return;
    }
    _clickedFlagWatcher->Watch(_isClickedInternal);
    // Cleared after the watcher has seen it, so one click is passed on once and the next step
    // passes false.
    _isClickedInternal = false;
}

void UIButtonBase::ResetState() { _clickedFlagWatcher = std::make_unique<FlagWatcher>(false, true); }

void UIButtonBase::Show()
{
    if (!_forceHidden) {
        SetControlEnabled(true);
    }
}

void UIButtonBase::Hide() { SetControlEnabled(false); }

void UIButtonBase::SetVisibility(bool flag)
{
    if (flag) {
        Show();
    } else {
        Hide();
    }
}

void UIButtonBase::SetForceHidden(bool flag)
{
    _forceHidden = flag;
    if (flag) {
        Hide();
    }
}

// Shared by Show and Hide. The force-hidden check sits in Show, not here, so hiding works in
// either state.
void UIButtonBase::SetControlEnabled(bool enabled)
{
    if (!_button) {
        return;
    }
    _button->SetEnabled(enabled);
    if (engine::Graphic* graphic = _button->TargetGraphic()) {
        graphic->SetEnabled(enabled);
    }
}

void UIButtonBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_button", _button);
    v.Field("_forceHidden", _forceHidden);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::UIButtonBase);
