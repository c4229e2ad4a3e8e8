/*
 * Drives a loading window in which the shown object and the turning mark are separate: Show and
 * Hide switch _rootObj, while ManualUpdate hands _loadingAnchor to SpinStep.
 */
#include "game/progression/UILoadingWindow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/progression/SpinStep.h"

namespace Game {

void UILoadingWindow::ManualUpdate() { SpinStep(_loadingAnchor.Get(), _rotationSpeed, _currentRotation); }

void UILoadingWindow::Show()
{
    if (_rootObj) {
        _rootObj->SetActive(true);
    }
}

void UILoadingWindow::Hide()
{
    if (_rootObj) {
        _rootObj->SetActive(false);
    }
}

void UILoadingWindow::Fields(engine::FieldVisitor& v)
{
    v.Field("_rootObj", _rootObj);
    v.Field("_loadingAnchor", _loadingAnchor);
    // The speed defaults to 0, so a turning mark needs a value set through here.
    v.Field("_rotationSpeed", _rotationSpeed);
    v.Field("_currentRotation", _currentRotation);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UILoadingWindow);
