#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/SphericalArrangement/SphericalArrangementController.h"

namespace Game {

// The base of the updaters a SphericalArrangementController steps; the controller is the one on
// the same object.
class SphericalArrangementBehaviours : public engine::Behaviour {
public:
    virtual void ManualFixedUpdate() {}
    // Draws the orbit the updater will follow.
    virtual void UpdateOrbitLine() {}

protected:
    void Awake() override;

    engine::Ref<Utilities::SphericalArrangementController> _sphericalArrangementController;
};

} // namespace Game
