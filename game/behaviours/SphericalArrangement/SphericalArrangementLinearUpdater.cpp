/*
 * Moves the controller's angles at a constant rate and draws the path as a line. The line is
 * sampled from the angles held at the time of the call, so it does not follow later changes by
 * itself.
 */
#include "game/behaviours/SphericalArrangement/SphericalArrangementLinearUpdater.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void SphericalArrangementLinearUpdater::ManualFixedUpdate()
{
    if (_sphericalArrangementController) {
        // The speeds are degrees per physics step, not per second: 0.5 takes 720 steps for a full
        // turn.
        _sphericalArrangementController->AddPolar(_movePolarSpeed);
        _sphericalArrangementController->AddElevation(_moveElevationSpeed);
    }
}

void SphericalArrangementLinearUpdater::UpdateOrbitLine()
{
    const Utilities::SphericalArrangementController* controller = _sphericalArrangementController.Get();
    if (!_orbitLineRenderer || controller == nullptr) {
        return;
    }
    const float polar = controller->Polar();
    const float elevation = controller->Elevation();
    // Equal ends with a positive step request a full circle, hence the absolute value. A speed of
    // -2 with multiplier 3 steps by 6 and gives 61 points if the maximum allows.
    _orbitLineRenderer->SetPositions(controller->GetOrbitPositions(
        polar, polar, std::abs(_movePolarSpeed) * _orbitLineStepMultiplier, elevation, elevation,
        std::abs(_moveElevationSpeed) * _orbitLineStepMultiplier, _orbitLineMaxPositions, true));
}

void SphericalArrangementLinearUpdater::Fields(engine::FieldVisitor& v)
{
    v.Field("_movePolarSpeed", _movePolarSpeed);
    v.Field("_moveElevationSpeed", _moveElevationSpeed);
    v.Field("_orbitLineRenderer", _orbitLineRenderer);
    v.Field("_orbitLineMaxPositions", _orbitLineMaxPositions);
    v.Field("_orbitLineStepMultiplier", _orbitLineStepMultiplier);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::SphericalArrangementLinearUpdater);
