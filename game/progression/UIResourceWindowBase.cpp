/*
 * Drives what the resource windows share: the background, a close button made from a prefab, and
 * the list of item buttons. The close button is created in Initialize; ManualUpdate then polls the
 * buttons and leaves the clicked one in _clickedButton until the next update or ResetStates. The
 * list starts out empty here and is filled by a derived window.
 */
#include "game/progression/UIResourceWindowBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Game {

void UIResourceWindowBase::Initialize(engine::RenderTexture* backgroundTexture)
{
    constexpr const char* where = "UIResourceWindowBase.Initialize";
    Utilities::ReportUnsetField(*this, _rootObj, where, "_rootObj");
    // ReportUnsetField returns true for an unset field, so the image is used only when present.
    if (!Utilities::ReportUnsetField(*this, _backgroundImage, where, "_backgroundImage")) {
        _backgroundImage->SetRenderTexture(backgroundTexture);
    }
    if (!_closeWindowButtonPrefab) {
        Utilities::LoggerProxy::LogError("[" + std::string(where) + "] " + Name() +
                                         ": _closeWindowButtonPrefab is not set");
        // The later methods test _closeWindowButton, so the window can run without one.
        return;
    }
    engine::Transform* parent = _closeWindowButtonRootObj ? _closeWindowButtonRootObj->GetTransform() : nullptr;
    _closeWindowButton = engine::Instantiate(*_closeWindowButtonPrefab, parent);
    _closeWindowButton->Initialize();
}

void UIResourceWindowBase::ManualUpdate(bool rewardedReady, std::int64_t currentMoney)
{
    _clickedButton = nullptr;
    if (_closeWindowButton) {
        _closeWindowButton->ManualUpdate();
    }
    // Backwards with the last write kept: if the first and third buttons are both clicked, the
    // first is reported.
    for (auto info = _buttonInfoList.rbegin(); info != _buttonInfoList.rend(); ++info) {
        UISelectResourceItemButton* button = info->Button.Get();
        if (button == nullptr) {
            continue;
        }
        button->ManualUpdate(rewardedReady, currentMoney);
        if (button->IsClicked() && button->IsClickableButton()) {
            _clickedButton = button;
        }
    }
}

void UIResourceWindowBase::ResetStates()
{
    _clickedButton = nullptr;
    if (_closeWindowButton) {
        _closeWindowButton->ResetState();
    }
    for (ButtonInfo& info : _buttonInfoList) {
        if (info.Button) {
            info.Button->ResetState();
        }
    }
}

void UIResourceWindowBase::Show() { SetShown(true); }

void UIResourceWindowBase::Hide() { SetShown(false); }

void UIResourceWindowBase::SetShown(bool active)
{
    if (_rootObj) {
        _rootObj->SetActive(active);
    }
    // Switched separately, so the background need not sit under the root.
    if (_backgroundImage) {
        _backgroundImage->GetGameObject()->SetActive(active);
    }
}

void UIResourceWindowBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_rootObj", _rootObj);
    v.Field("_closeWindowButtonRootObj", _closeWindowButtonRootObj);
    v.Field("_closeWindowButtonPrefab", _closeWindowButtonPrefab);
    v.Field("_backgroundImage", _backgroundImage);
    v.Field("_closeWindowButton", _closeWindowButton);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIResourceWindowBase);
