/*
 * Runs the parts that the unlock windows share: an icon and a label filled from the arguments, a
 * confirm button tied to advertisement readiness, and a decline element that can appear late. Show
 * sets the content and starts the wait; ManualUpdate, meant to run once a frame, then moves the
 * button, the spinner and the wait along. The scene references may be unset, and the step that
 * needs one is then skipped.
 */
#include "game/progression/UIUnlockResourceWindow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void UIUnlockResourceWindow::Initialize(engine::GameObject* blockInputPanel)
{
    UIModalBase::Initialize(blockInputPanel);
    if (_confirmButton) {
        _confirmButton->Initialize();
    }
    if (_confirmButtonLoadingSpinner) {
        _confirmButtonLoadingSpinner->Hide();
    }
    if (_noThanksLabel) {
        _noThanksLabel->SetActive(false);
    }
}

void UIUnlockResourceWindow::Show(const UIUnlockResourceWindowShowArgs& args)
{
    UIModalBase::Show(args);
    if (args.Thumbnail && _iconImage) {
        _iconImage->SetSprite(args.Thumbnail);
    }
    if (_label) {
        // The object is switched off for an empty text, so a label from an earlier Show can't stay
        // visible.
        _label->GetGameObject()->SetActive(!args.Label.empty());
        if (!args.Label.empty()) {
            _label->SetText(args.Label);
        }
    }
    if (_noThanksLabel) {
        _noThanksLabel->SetActive(false);
    }
    // Dropping the old timer makes a second Show start the full wait again. With the element
    // disabled the timer stays null, and UpdateNoThanksTimer does nothing.
    _noThanksWaitShowTimer.reset();
    if (_noThanksLabelEnabled) {
        _noThanksWaitShowTimer = std::make_unique<Utilities::Timer>(_noThanksLabelWaitShowDuration);
        _noThanksWaitShowTimer->Start();
    }
}

void UIUnlockResourceWindow::ManualUpdate(bool rewardedReady)
{
    UIModalBase::ManualUpdate(rewardedReady);
    if (_confirmButton) {
        _confirmButton->ManualUpdate();
    }
    UpdateConfirmButton(rewardedReady);
    UpdateNoThanksTimer();
}

void UIUnlockResourceWindow::UpdateConfirmButton(bool rewardedReady)
{
    // Readiness reaches the button only past this check: with no spinner set, the button's enabled
    // state is left as it is.
    if (!_confirmButtonLoadingSpinner) {
        return;
    }
    _confirmButtonLoadingSpinner->ManualUpdate();
    if (!_confirmButton) {
        return;
    }
    if (rewardedReady) {
        _confirmButtonLoadingSpinner->Hide();
    } else {
        _confirmButtonLoadingSpinner->Show();
    }
    if (engine::Button* button = _confirmButton->Button()) {
        button->SetEnabled(rewardedReady);
    }
}

void UIUnlockResourceWindow::UpdateNoThanksTimer()
{
    if (!_noThanksWaitShowTimer) {
        return;
    }
    if (_noThanksWaitShowTimer->ManualUpdate()) {
        ShowNoThanksLabel();
        // Ends the wait, so the timer switches the element on once per Show.
        _noThanksWaitShowTimer.reset();
    }
}

void UIUnlockResourceWindow::ShowNoThanksLabel()
{
    if (_noThanksLabel) {
        _noThanksLabel->SetActive(true);
    }
}

void UIUnlockResourceWindow::ResetStates()
{
    UIModalBase::ResetStates();
    if (_confirmButton) {
        _confirmButton->ResetState();
    }
}

void UIUnlockResourceWindow::Fields(engine::FieldVisitor& v)
{
    UIModalBase::Fields(v);
    v.Field("_iconImage", _iconImage);
    v.Field("_confirmButton", _confirmButton);
    v.Field("_confirmButtonLoadingSpinner", _confirmButtonLoadingSpinner);
    v.Field("_label", _label);
    v.Field("_noThanksLabelEnabled", _noThanksLabelEnabled);
    v.Field("_noThanksLabel", _noThanksLabel);
    v.Field("_noThanksLabelWaitShowDuration", _noThanksLabelWaitShowDuration);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIUnlockResourceWindow);
