#pragma once

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementBehaviours.h"

namespace Game {

// Turns the angles by fixed degrees per physics step, whatever the step's length.
class SphericalArrangementLinearUpdater : public SphericalArrangementBehaviours {
public:
    void ManualFixedUpdate() override;
    // The full circle of each moving angle, at the speed times the step multiplier.
    void UpdateOrbitLine() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    float _movePolarSpeed = 0.0f;
    float _moveElevationSpeed = 0.0f;
    engine::Ref<engine::LineRenderer> _orbitLineRenderer;
    int _orbitLineMaxPositions = 360;
    float _orbitLineStepMultiplier = 5.0f;
};

} // namespace Game
