/*
 * Switches a trail's view object on or off; without a live view object the call does nothing.
 */
#include "game/fighters/WeaponTrailController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void WeaponTrailController::SetVisibility(bool visible)
{
    if (_viewObj.IsAlive()) {
        _viewObj->SetActive(visible);
    }
}

void WeaponTrailController::Fields(engine::FieldVisitor& v)
{
    v.Field("_viewObj", _viewObj);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::WeaponTrailController);
