/*
 * Moves a transform around the local position it had at Awake, in timed steps, for as long as the
 * chosen record says. BeginShake copies the record's numbers and notes the start time;
 * ManualUpdate turns elapsed time into a curve strength, combines it with camera distance and
 * writes the offset; StopShake puts the target back. The rest position is read once, so Awake must
 * come before a shake, and restarting one midway does not let offsets pile up.
 */
#include "game/behaviours/ObjectShakeAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/behaviours/ShakeDirection.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

namespace {

// Keeps the division in ManualUpdate finite when a record's duration is zero.
constexpr float kMinDuration = 0.001f;
// Must stay below 1, because progress is clamped to 1 and the end test is a strict greater-than.
constexpr float kEndRate = 0.999f;

std::string ToText(const engine::Vector3& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

} // namespace

void ObjectShakeAnimation::Awake()
{
    if (engine::Transform* target = _targetTransform.Get()) {
        _originLocalPosition = target->LocalPosition();
    } else {
        LoggerProxy::LogError("[ObjectShakeAnimation.Awake] " + Name() + ": _targetTransform is not set");
    }
}

void ObjectShakeAnimation::Initialize(const Args* args)
{
    if (args != nullptr) {
        _args = *args;
    }
}

void ObjectShakeAnimation::SetTargetCamera(engine::Camera* camera) { _camera = camera; }

void ObjectShakeAnimation::BeginShake(ShakeType shakeType, const engine::Vector3& shakeDir, float anyScale)
{
    LoggerProxy::Log("[ObjectShakeAnimation.BeginShake] shakeType: " + std::to_string(static_cast<int>(shakeType)) +
                     ", shakeDir: " + ToText(shakeDir) + ", anyScale: " + std::to_string(anyScale));
    if (!_args.Enabled) {
        return;
    }
    // This points into the settings' own list, so the values are copied out below; a later
    // Initialize may replace that list during the shake.
    const ShakeData* data = _args.Find(shakeType);
    if (data == nullptr) {
        LoggerProxy::LogError("[ObjectShakeAnimation.BeginShake] " + Name() + ": _args.ShakeDataList has no " +
                              (shakeType == ShakeType::Weak ? "Weak" : "Strong") + " record");
        return;
    }
    _isShaking = true;
    _shakeBaseDir = shakeDir;
    _prevShakeBaseDir = shakeDir;
    _shakeStartTime = engine::Time::FrameTime();
    // With a decay factor of 0 this is 1, so the caller's scale then changes nothing.
    _scaleFactor = std::pow(anyScale, _args.ScaleDecayFactor);
    _shakeFactor = data->ShakeFactor / _scaleFactor;
    _animationDuration = data->ShakeDuration;
    _shakeInterval = data->ShakeInterval;
    _lastShakeAccTime = 0.0f;
}

void ObjectShakeAnimation::ManualUpdate()
{
    engine::Transform* target = _targetTransform.Get();
    if (!_isShaking || target == nullptr) {
        return;
    }
    const float elapsed = engine::Time::FrameTime() - _shakeStartTime;
    const float t = std::clamp(elapsed / std::max(_animationDuration, kMinDuration), 0.0f, 1.0f);
    const float strength = _args.AnimationCurve.Evaluate(t);
    const float amplitude = Amplitude();
    const engine::Vector3 direction = ShakeDirection(_prevShakeBaseDir, _args.ShakeBaseDirFactorRandomMin,
                                                     _args.ShakeBaseDirFactorRandomMax);
    _lastShakeAccTime += engine::Time::DeltaTime();
    // At most one move per call, and the remainder is carried over: with an interval of 0.03 and
    // frames of 0.016, the second frame reaches 0.032, moves the target and leaves 0.002.
    if (_lastShakeAccTime > _shakeInterval) {
        const engine::Vector3 offset = direction * strength * (amplitude + _shakeFactor);
        target->SetLocalPosition(_originLocalPosition + offset);
        _lastShakeAccTime -= _shakeInterval;
        _currentOffset = offset;
    }
    _prevShakeBaseDir = -_shakeBaseDir;
    // Tested after the move, so the final offset is undone within the same call.
    if (t > kEndRate) {
        StopShake();
    }
}

// Distance is the camera's world z alone, measured from zero and read anew each update: z of -10,
// a factor of 1.5 and a scale factor of 1 give 15. Without a camera it is a flat 1.
float ObjectShakeAnimation::Amplitude() const
{
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return 1.0f;
    }
    const float distance = std::abs(camera->GetTransform()->Position().z);
    return distance * _args.CameraDistanceAmplificationFactor * _scaleFactor;
}

void ObjectShakeAnimation::StopShake()
{
    _isShaking = false;
    _shakeBaseDir = engine::Vector3::zero;
    _prevShakeBaseDir = engine::Vector3::zero;
    if (engine::Transform* target = _targetTransform.Get()) {
        target->SetLocalPosition(_originLocalPosition);
    }
    // Adding frame time to minus infinity leaves it unchanged, so no move can fall due until
    // BeginShake sets this to zero.
    _lastShakeAccTime = -std::numeric_limits<float>::infinity();
    _shakeStartTime = -std::numeric_limits<float>::infinity();
}

void ObjectShakeAnimation::Fields(engine::FieldVisitor& v)
{
    v.Field("_targetTransform", _targetTransform);
    v.Field("_args", _args);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::ObjectShakeAnimation);
