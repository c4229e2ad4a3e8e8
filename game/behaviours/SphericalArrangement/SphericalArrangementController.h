#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Game {
class SphericalArrangementBehaviours;
}

namespace Utilities {

// Places a transform on a sphere around the world origin by polar angle (around the vertical
// axis, from +x toward +z), elevation and radius, facing outward with its up along rising
// elevation; its updaters move the angles every physics step.
class SphericalArrangementController : public engine::Behaviour {
public:
    float Polar() const { return _polar; }
    float Elevation() const { return _elevation; }
    float Radius() const { return _radius; }
    // The angles change now; the target moves at the next placement.
    void AddPolar(float delta) { _polar += delta; }
    void SetPolar(float polar) { _polar = polar; }
    void AddElevation(float delta) { _elevation += delta; }
    void SetElevation(float elevation) { _elevation = elevation; }
    void EnabledAutoUpdateTransform(bool flag) { _enabledAutoUpdateTransform = flag; }

    void UpdateTransform();

    // Angles in radians.
    static engine::Vector3 SphericalToCartesian(float radius, float polar, float elevation);

    // Points from the start angles on at the given steps (degrees), both angles advancing
    // together; an angle whose from and to are equal with a positive step goes a full circle
    // and closes it with a repeat of its first point. At most orbitLineMaxCount points, and
    // never fewer than the start point.
    std::vector<engine::Vector3> GetOrbitPositions(float fromPolar, float toPolar, float deltaPolar,
                                                   float fromElevation, float toElevation, float deltaElevation,
                                                   int orbitLineMaxCount, bool isFill) const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void FixedUpdate() override;

private:
    engine::Ref<engine::Transform> _targetTransform;
    float _polar = 0.01f;
    float _elevation = 0.01f;
    float _radius = 1.0f;
    bool _enabledAutoUpdateTransform = true;
    std::vector<engine::Ref<Game::SphericalArrangementBehaviours>> _sphericalArrangementBehaviours;
};

} // namespace Utilities
