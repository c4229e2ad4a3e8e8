#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace Utilities {

// An impulse shake of a target's local position whose shock decays exponentially; stepped by
// its owner each frame.
class ObjectShake : public engine::Behaviour {
public:
    // A shock of 0 or less uses the default shock.
    void BeginShake(float shockValue, const engine::Vector3& shockDir);
    void ManualUpdate();
    void StopShake();

    bool IsShaking() const { return _isShaking; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> _targetTransform;
    float _shockFactor = 1.0f;
    float _recoverySpeed = 1.0f;
    float _defaultShock = 0.2f;
    float _shockBaseDirFactorRandomMin = 0.0f;
    float _shockBaseDirFactorRandomMax = 1.0f;
    bool _isShaking = false;
    engine::Vector3 _originLocalPosition;
    float _shock = 0.0f;
    engine::Vector3 _shockBaseDir;
    engine::Vector3 _prevShockBaseDir;
};

} // namespace Utilities
