/*
 * Moves a spherical arrangement's polar and elevation angles back and forth by means of two
 * looping timers. Awake records the start angles, makes the timers and subscribes one handler to
 * each; ManualFixedUpdate steps the timers, whose update events pass a rate to the handlers, and
 * these write the angles to the controller. The timers exist only once Awake has run, so it has to
 * come before the first ManualFixedUpdate.
 */
#include "game/behaviours/SphericalArrangement/SphericalArrangementPingPongUpdater.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/MathUtilities.h"

namespace Game {

namespace {

// Handed back unstarted, so that the caller can subscribe its handler before the first event.
std::unique_ptr<Utilities::Timer> LoopingTimer(float period)
{
    auto timer = std::make_unique<Utilities::Timer>(period);
    timer->EnabledLoop(true);
    return timer;
}

// A zero or negative range gives 0 instead of a division by zero or a negative step.
float OneOver(float range) { return range > 0.0f ? 1.0f / range : 0.0f; }

// 2c rising to 1 at c = 0.5, then 2 - 2c.
float Triangle(float c) { return Utilities::MathUtilities::TableCurve(c, 0.0f, 0.5f, 0.5f, 1.0f); }

} // namespace

void SphericalArrangementPingPongUpdater::Awake()
{
    SphericalArrangementBehaviours::Awake();
    // Without a controller the start angles stay as they are and the timers still run, but both
    // handlers return early.
    if (_sphericalArrangementController) {
        _initialPolar = _sphericalArrangementController->Polar();
        _initialElevation = _sphericalArrangementController->Elevation();
    }
    _polarPingPongTimer = LoopingTimer(_polarPingPongPeriod);
    _polarPingPongTimer->OnUpdate.Subscribe(this, &SphericalArrangementPingPongUpdater::OnPolarUpdate);
    _elevationPingPongTimer = LoopingTimer(_elevationPingPongPeriod);
    _elevationPingPongTimer->OnUpdate.Subscribe(this, &SphericalArrangementPingPongUpdater::OnElevationUpdate);
    _polarPingPongTimer->Start();
    _elevationPingPongTimer->Start();
}

void SphericalArrangementPingPongUpdater::ManualFixedUpdate()
{
    _polarPingPongTimer->ManualFixedUpdate();
    _elevationPingPongTimer->ManualFixedUpdate();
}

void SphericalArrangementPingPongUpdater::OnPolarUpdate(float rate)
{
    if (!_sphericalArrangementController) {
        return;
    }
    // The sum wraps at 1: offset 0.75 and rate 0.5 give 0.25. fmod keeps the sign of its input, so
    // a negative sum stays negative.
    const float a = std::fmod(_initialPolarOffset + rate, 1.0f);
    // Folding mirrors the second half of the period, so only the curve's stretch from 0 to 0.5 is
    // read and the way back retraces the way out. With a curve that returns its input, a = 0.75
    // folds to 0.25 and k is 0.5.
    const float folded = a > 0.5f ? 1.0f - a : a;
    const float k = Triangle(_polarPingPongAnimationCurve.Evaluate(folded));
    // Set from the recorded start angle, not added to the current one, so rounding does not build
    // up over many periods.
    _sphericalArrangementController->SetPolar(_initialPolar + k * _movePolarRange);
}

void SphericalArrangementPingPongUpdater::OnElevationUpdate(float rate)
{
    if (!_sphericalArrangementController) {
        return;
    }
    const float a = std::fmod(_initialElevationOffset + rate, 1.0f);
    // Not folded, unlike the polar angle: the curve is read over the whole period, so the way back
    // can have a shape of its own.
    const float k = Triangle(_elevationPingPongAnimationCurve.Evaluate(a));
    _sphericalArrangementController->SetElevation(_initialElevation + k * _moveElevationRange);
}

void SphericalArrangementPingPongUpdater::UpdateOrbitLine()
{
    const Utilities::SphericalArrangementController* controller = _sphericalArrangementController.Get();
    if (!_orbitLineRenderer || controller == nullptr) {
        return;
    }
    const float polar = controller->Polar();
    const float elevation = controller->Elevation();
    // A range of 10 with a multiplier of 5 gives a step argument of 0.1 * 5 = 0.5.
    _orbitLineRenderer->SetPositions(controller->GetOrbitPositions(
        polar, polar + _movePolarRange, OneOver(_movePolarRange) * _orbitLineStepMultiplier, elevation,
        elevation + _moveElevationRange, OneOver(_moveElevationRange) * _orbitLineStepMultiplier,
        _orbitLineMaxPositions, false));
}

void SphericalArrangementPingPongUpdater::Fields(engine::FieldVisitor& v)
{
    v.Field("_movePolarRange", _movePolarRange);
    v.Field("_polarPingPongAnimationCurve", _polarPingPongAnimationCurve);
    v.Field("_polarPingPongPeriod", _polarPingPongPeriod);
    v.Field("_initialPolarOffset", _initialPolarOffset);
    v.Field("_moveElevationRange", _moveElevationRange);
    v.Field("_elevationPingPongAnimationCurve", _elevationPingPongAnimationCurve);
    v.Field("_elevationPingPongPeriod", _elevationPingPongPeriod);
    v.Field("_initialElevationOffset", _initialElevationOffset);
    v.Field("_orbitLineRenderer", _orbitLineRenderer);
    v.Field("_orbitLineMaxPositions", _orbitLineMaxPositions);
    v.Field("_orbitLineStepMultiplier", _orbitLineStepMultiplier);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::SphericalArrangementPingPongUpdater);
