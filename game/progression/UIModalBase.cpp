/*
 * Drives the shared life of a modal window: showing, fading, hiding and reading its close buttons.
 * Initialize comes first and leaves the window transparent; after that ManualUpdate steps the
 * buttons and the fader, then holds or releases the input-blocking panel to match the fade. Show
 * and Hide switch the root object and the alpha together. Unset references are skipped throughout,
 * so a window may lack a backdrop, a fader or close buttons.
 */
#include "game/progression/UIModalBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/ReportUnsetField.h"
#include "game/progression/UIBlockInputPanel.h"

namespace Game {

void UIModalBase::Initialize(engine::GameObject* blockInputPanel)
{
    constexpr const char* where = "UIModalBase.Initialize";
    Utilities::ReportUnsetField(*this, _rootObj, where, "_rootObj");
    Utilities::ReportUnsetField(*this, _canvasGroupFader, where, "_canvasGroupFader");
    _blockInputPanel = blockInputPanel;
    for (const auto& button : _closeButtonBases) {
        if (button) {
            button->Initialize();
        }
    }
    if (_canvasGroupFader) {
        _canvasGroupFader->Initialize();
        _canvasGroupFader->SetAlpha(0.0f);
    }
}

void UIModalBase::ManualUpdate(bool /*rewardedReady*/)
{
    for (const auto& button : _closeButtonBases) {
        if (button) {
            button->ManualUpdate();
        }
    }
    if (_canvasGroupFader) {
        _canvasGroupFader->ManualUpdate();
    }
    // Runs after the fader has stepped, so the panel follows this frame's fade state rather than
    // the last one's.
    UpdateBlockInputPanel();
}

void UIModalBase::UpdateBlockInputPanel()
{
    if (!_blockInputPanel) {
        return;
    }
    // The panel component is added on first use, so the object passed to Initialize need not carry
    // one.
    auto* panel = _blockInputPanel->GetComponent<UIBlockInputPanel>();
    if (panel == nullptr) {
        panel = _blockInputPanel->AddComponent<UIBlockInputPanel>();
    }
    if (_canvasGroupFader && _canvasGroupFader->IsFadingIn()) {
        panel->Hold(*this);
    } else {
        panel->Release(*this);
    }
}

void UIModalBase::Show(const ShowArgs& args)
{
    if (_backgroundImage) {
        _backgroundImage->SetRenderTexture(args.BgTexture);
        _backgroundImage->color = args.BgColor.value_or(engine::Color::white);
    }
    if (_rootObj) {
        _rootObj->SetActive(true);
    }
    if (!_canvasGroupFader) {
        return;
    }
    if (args.ImmediateShow) {
        _canvasGroupFader->SetAlpha(1.0f);
    } else {
        _canvasGroupFader->FadeIn(-1.0f);
    }
}

void UIModalBase::Hide()
{
    if (_canvasGroupFader) {
        // Timers stop before the alpha is cleared, so a fade still running cannot raise it again.
        // The blocking panel is not touched here; the next ManualUpdate re-evaluates it.
        _canvasGroupFader->StopTimers();
        _canvasGroupFader->SetAlpha(0.0f);
    }
    if (_rootObj) {
        _rootObj->SetActive(false);
    }
}

void UIModalBase::ResetStates()
{
    for (const auto& button : _closeButtonBases) {
        if (button) {
            button->ResetState();
        }
    }
}

bool UIModalBase::IsClickedCloseButton() const
{
    // One clicked button is enough; an empty list gives false.
    for (const auto& button : _closeButtonBases) {
        if (button && button->IsClicked()) {
            return true;
        }
    }
    return false;
}

void UIModalBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_rootObj", _rootObj);
    v.Field("_closeButtonBases", _closeButtonBases);
    v.Field("_backgroundImage", _backgroundImage);
    v.Field("_canvasGroupFader", _canvasGroupFader);
    v.Field("_blockInputPanel", _blockInputPanel);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIModalBase);
