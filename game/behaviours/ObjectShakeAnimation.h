#pragma once

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/ObjectShakeAnimationArgs.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Utilities {

// A timed shake of a target's local position around its rest position, stepped by its owner
// each frame on the scaled clock. The camera's distance amplifies it; the caller's scale damps it.
class ObjectShakeAnimation : public engine::Behaviour {
public:
    using ShakeType = ObjectShakeType;
    using ShakeData = ObjectShakeData;
    using Args = ObjectShakeAnimationArgs;

    // Null keeps the serialized settings.
    void Initialize(const Args* args);
    void SetTargetCamera(engine::Camera* camera);
    // Starts or restarts a shake. A kind the settings lack is an error and starts nothing.
    void BeginShake(ShakeType shakeType, const engine::Vector3& shakeDir, float anyScale);
    void ManualUpdate();
    void StopShake();

    // The offset of the last position change; kept after the shake ends.
    const engine::Vector3& CurrentOffset() const { return _currentOffset; }
    bool IsShaking() const { return _isShaking; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Vector3 NextDirection() const;
    float Amplitude() const;

    engine::Ref<engine::Transform> _targetTransform;
    Args _args;
    bool _isShaking = false;
    engine::Vector3 _originLocalPosition;
    engine::Vector3 _shakeBaseDir;
    engine::Vector3 _prevShakeBaseDir;
    float _shakeStartTime = 0.0f;
    float _animationDuration = 0.0f;
    float _shakeFactor = 0.0f;
    float _shakeInterval = 1.0f;
    float _lastShakeAccTime = -std::numeric_limits<float>::infinity();
    engine::Vector3 _currentOffset;
    engine::Ref<engine::Camera> _camera;
    float _scaleFactor = 0.0f;
};

} // namespace Utilities
