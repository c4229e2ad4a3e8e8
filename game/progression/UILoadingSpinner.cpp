/*
 * Turns a loading mark by passing its anchor, speed and angle to SpinStep on every ManualUpdate.
 * Show and Hide switch the anchor's object and do not reset _currentRotation.
 */
#include "game/progression/UILoadingSpinner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/progression/SpinStep.h"

namespace Game {

// Visibility is not tested, so a hidden mark is stepped as well.
void UILoadingSpinner::ManualUpdate() { SpinStep(_anchor.Get(), _rotationSpeed, _currentRotation); }

void UILoadingSpinner::Show()
{
    if (_anchor) {
        _anchor->GetGameObject()->SetActive(true);
    }
}

void UILoadingSpinner::Hide()
{
    if (_anchor) {
        _anchor->GetGameObject()->SetActive(false);
    }
}

void UILoadingSpinner::Fields(engine::FieldVisitor& v)
{
    v.Field("_anchor", _anchor);
    v.Field("_rotationSpeed", _rotationSpeed);
    v.Field("_currentRotation", _currentRotation);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UILoadingSpinner);
