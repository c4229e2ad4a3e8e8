#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementBehaviours.h"
#include "game/utilities/Timer.h"

namespace Game {

// Swings each angle from its value at creation to that value plus its range and back, once per
// period on the physics clock, shaped by a curve; a phase offset (a fraction of the period)
// shifts where the swing starts.
class SphericalArrangementPingPongUpdater : public SphericalArrangementBehaviours {
public:
    void ManualFixedUpdate() override;
    // One swing of each angle, at one range's worth of points times the step multiplier.
    void UpdateOrbitLine() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnPolarUpdate(float rate);
    void OnElevationUpdate(float rate);

    float _movePolarRange = 10.0f;
    engine::AnimationCurve _polarPingPongAnimationCurve;
    float _polarPingPongPeriod = 1.0f;
    float _initialPolarOffset = 0.0f;
    float _moveElevationRange = 10.0f;
    engine::AnimationCurve _elevationPingPongAnimationCurve;
    float _elevationPingPongPeriod = 1.0f;
    float _initialElevationOffset = 0.0f;
    engine::Ref<engine::LineRenderer> _orbitLineRenderer;
    int _orbitLineMaxPositions = 360;
    float _orbitLineStepMultiplier = 5.0f;
    std::unique_ptr<Utilities::Timer> _polarPingPongTimer;
    std::unique_ptr<Utilities::Timer> _elevationPingPongTimer;
    float _initialPolar = 0.0f;
    float _initialElevation = 0.0f;
};

} // namespace Game
